// Telling a changed picture from the one on the screen.
#include "platform/render/shown_frame.h"

#include "platform/render/texture_store.h"

namespace pim {

void ShownFrame::ReadVersions(const DrawList& list, std::vector<int>& out) const {
  out.clear();
  for (const DrawCommand& cmd : list.commands()) {
    // Each command leaves exactly one entry, with -1 standing for no texture or one the store does
    // not return, so two version lists can be compared position by position.
    const TextureData* data = cmd.texture != kNoTexture ? TextureStore::Get(cmd.texture) : nullptr;
    out.push_back(data ? data->version : -1);
  }
}

bool ShownFrame::Differs(const DrawList& list, Color background, int width, int height) {
  ReadVersions(list, m_NewVersions);
  const bool same = m_Held && width == m_Width && height == m_Height && background == m_Background &&
                    m_NewVersions == m_Versions && list.SameAs(m_List);
  if (same) return false;
  m_Held = true;
  m_List = list;
  // Swapping hands the old buffer to m_NewVersions, which ReadVersions clears on the next call.
  m_Versions.swap(m_NewVersions);
  m_Background = background;
  m_Width = width;
  m_Height = height;
  return true;
}

}  // namespace pim
