// Baking and uploading the atlas font.
#include "platform/ui/atlas_font.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/render/texture_store.h"

namespace pim {

bool AtlasFont::Load(std::string_view fontFile, std::vector<int> pixelSizes, int outlineRadius) {
  m_Sizes.clear();
  auto data = FontAtlas::LoadFontFile(fontFile);
  if (!data || !Bake(fontFile, std::move(*data), std::move(pixelSizes), outlineRadius)) return false;
  EnsureUploaded();
  return true;
}

bool AtlasFont::Bake(std::string_view name, std::vector<unsigned char> fontData, std::vector<int> pixelSizes,
                     int outlineRadius) {
  std::vector<std::vector<unsigned char>> faces;
  faces.push_back(std::move(fontData));
  return Bake(name, std::move(faces), {}, std::move(pixelSizes), outlineRadius);
}

bool AtlasFont::Bake(std::string_view name, std::vector<std::vector<unsigned char>> faces, std::span<const char32_t> extra,
                     std::vector<int> pixelSizes, int outlineRadius) {
  m_Sizes.clear();
  m_Stale = true;
  GlyphsChanged();
  std::sort(pixelSizes.begin(), pixelSizes.end());
  if (!m_Atlas.Build(std::move(faces), extra, pixelSizes, outlineRadius)) return false;
  m_Sizes = std::move(pixelSizes);
  m_Name = std::string(name);
  return true;
}

void AtlasFont::Adopt(AtlasFont&& baked) {
  m_Atlas = std::move(baked.m_Atlas);
  m_Sizes = std::move(baked.m_Sizes);
  m_Name = std::move(baked.m_Name);
  m_Stale = true;
  GlyphsChanged();
}

void AtlasFont::EnsureUploaded() {
  if (!m_Atlas.Ready()) return;
  const TextureData* first = m_Faces.empty() ? nullptr : TextureStore::Get(m_Faces.front());
  const bool inStore = first && first->name == "font:" + m_UploadedName;
  if (inStore && !m_Stale) return;
  // A store cleared since (a new engine, a new screen) gets new textures; one that still holds ours has
  // them replaced, so a language switch leaves nothing behind.
  if (!inStore) {
    m_Faces.clear();
    m_Outlines.clear();
    m_UploadedName = m_Name;
  }
  const int pages = m_Atlas.PageCount();
  static const auto kNone = std::make_shared<const std::vector<std::uint8_t>>(64, 0);
  for (int page = 0; page < std::max(pages, static_cast<int>(m_Faces.size())); ++page) {
    const bool used = page < pages;
    // The first page keeps the name it always had.
    const std::string suffix = page == 0 ? "" : "#" + std::to_string(page);
    const int w = used ? m_Atlas.Width(page) : 8, h = used ? m_Atlas.Height(page) : 8;
    // Shared with the atlas, which keeps them for a store cleared later.
    auto face = used ? m_Atlas.SharedFaceCoverage(page) : kNone;
    auto grown = used ? m_Atlas.SharedOutlineCoverage(page) : kNone;
    const auto at = static_cast<std::size_t>(page);
    if (at < m_Faces.size()) {
      TextureStore::ReplaceAlpha(m_Faces[at], w, h, std::move(face));
      if (m_Outlines[at] != kNoTexture && !grown->empty()) TextureStore::ReplaceAlpha(m_Outlines[at], w, h, std::move(grown));
      else if (m_Outlines[at] == kNoTexture && !grown->empty())
        m_Outlines[at] = TextureStore::AddAlpha("font-outline:" + m_UploadedName + suffix, w, h, std::move(grown));
      continue;
    }
    m_Faces.push_back(TextureStore::AddAlpha("font:" + m_UploadedName + suffix, w, h, std::move(face)));
    m_Outlines.push_back(grown->empty() ? kNoTexture : TextureStore::AddAlpha("font-outline:" + m_UploadedName + suffix, w, h, std::move(grown)));
  }
  m_Stale = false;
}

TextureId AtlasFont::PageTexture(const std::vector<TextureId>& pages, int sizeIndex) const {
  const auto page = static_cast<std::size_t>(m_Atlas.PageOfSize(sizeIndex));
  return page < pages.size() ? pages[page] : kNoTexture;
}

Vec2 AtlasFont::Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const {
  float size = BakedSize(sizeIndex);
  m_Atlas.LayoutText(text, size, align, out);
  TextMetrics m = m_Atlas.MeasureText(text, size);
  return {m.width, m.height};
}

std::string AtlasFont::Wrap(std::string_view text, int sizeIndex, float maxWidth) const {
  return m_Atlas.Wrap(text, BakedSize(sizeIndex), maxWidth);
}

}  // namespace pim
