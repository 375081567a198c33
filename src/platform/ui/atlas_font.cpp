// Baking and uploading the atlas font.
#include "platform/ui/atlas_font.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/render/texture_store.h"

namespace pim {

// Bakes fonts into atlas pages and keeps a matching set of alpha textures in TextureStore. Bake
// and Adopt change the atlas alone and mark the textures stale; EnsureUploaded must follow to
// create or replace them. Laying out text may then draw more glyphs, and UploadDrawnGlyphs sends
// just the pages whose revision moved. The store can be cleared independently, so the font
// recognises its own textures by the name of the first page's face.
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
  // Emptied first, so a failed build leaves no sizes behind.
  m_Sizes.clear();
  m_Stale = true;
  GlyphsChanged();
  // Size indexes follow ascending order, not the caller's: {32, 16, 24} makes index 0 the 16-pixel
  // size.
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
  // The texture ids held here are kept, not taken from `baked`, so the next EnsureUploaded can
  // replace those textures in place.
  m_Stale = true;
  GlyphsChanged();
}

void AtlasFont::EnsureUploaded() {
  if (!m_Atlas.Ready()) return;
  const TextureData* first = m_Faces.empty() ? nullptr : TextureStore::Get(m_Faces.front());
  const bool inStore = first && first->name == "font:" + m_UploadedName;
  if (inStore && !m_Stale) {
    UploadDrawnGlyphs();
    return;
  }
  // A store cleared since (a new engine, a new screen) gets new textures; one that still holds ours has
  // them replaced, so a language switch leaves nothing behind.
  if (!inStore) {
    m_Faces.clear();
    m_Outlines.clear();
    m_Grown.clear();
    // Fixed when the textures are created and kept through later bakes under other names, because
    // replaced textures keep their names and the lookup above depends on them.
    m_UploadedName = m_Name;
  }
  const int pages = m_Atlas.PageCount();
  // Goes past the new page count when the old atlas had more: with 2 pages now and 5 before, pages
  // 2 to 4 are replaced by small blanks, which frees their large images while their ids stay
  // valid.
  for (int page = 0; page < std::max(pages, static_cast<int>(m_Faces.size())); ++page) UploadPage(page);
  m_Revisions.resize(static_cast<std::size_t>(pages));
  for (int page = 0; page < pages; ++page) m_Revisions[static_cast<std::size_t>(page)] = m_Atlas.PageRevision(page);
  m_UploadedRevision = m_Atlas.Revision();
  m_Stale = false;
}

void AtlasFont::UploadPage(int page) const {
  // 64 zero bytes, one for each pixel of the 8 by 8 blank used for pages the atlas no longer has.
  static const auto kNone = std::make_shared<const std::vector<std::uint8_t>>(64, 0);
  const bool used = page < m_Atlas.PageCount();
  // The first page keeps the name it always had.
  const std::string suffix = page == 0 ? "" : "#" + std::to_string(page);
  const int w = used ? m_Atlas.Width(page) : 8, h = used ? m_Atlas.Height(page) : 8;
  // Shared with the atlas, which keeps them for a store cleared later.
  auto face = used ? m_Atlas.SharedFaceCoverage(page) : kNone;
  auto grown = used ? m_Atlas.SharedOutlineCoverage(page) : kNone;
  const auto at = static_cast<std::size_t>(page);
  if (m_Grown.size() <= at) m_Grown.resize(at + 1, false);
  // Noted before `grown` is moved from below; PageTexture reads it to choose between outline and
  // face.
  m_Grown[at] = !grown->empty();
  if (at < m_Faces.size()) {
    TextureStore::ReplaceAlpha(m_Faces[at], w, h, std::move(face));
    if (m_Outlines[at] != kNoTexture) TextureStore::ReplaceAlpha(m_Outlines[at], w, h, grown->empty() ? kNone : std::move(grown));
    else if (!grown->empty())
      m_Outlines[at] = TextureStore::AddAlpha("font-outline:" + m_UploadedName + suffix, w, h, std::move(grown));
    return;
  }
  // Appends, so a new page's index must equal the current size; callers go through the pages in
  // ascending order.
  m_Faces.push_back(TextureStore::AddAlpha("font:" + m_UploadedName + suffix, w, h, std::move(face)));
  m_Outlines.push_back(grown->empty() ? kNoTexture : TextureStore::AddAlpha("font-outline:" + m_UploadedName + suffix, w, h, std::move(grown)));
}

void AtlasFont::UploadDrawnGlyphs() const {
  // This runs on each layout, so the usual case, nothing newly drawn, ends at one comparison.
  // Stale textures wait for EnsureUploaded, which replaces the whole set.
  if (m_UploadedRevision == m_Atlas.Revision() || m_Stale || m_Faces.empty()) return;
  // Only into our own textures, in a store that still holds them (else EnsureUploaded makes them anew).
  const TextureData* first = TextureStore::Get(m_Faces.front());
  if (!first || first->name != "font:" + m_UploadedName) return;
  const int pages = m_Atlas.PageCount();
  // Pages added since the last upload start at -1, so they don't pass for uploaded.
  m_Revisions.resize(static_cast<std::size_t>(pages), -1);
  for (int page = 0; page < pages; ++page) {
    const auto at = static_cast<std::size_t>(page);
    if (at < m_Faces.size() && m_Revisions[at] == m_Atlas.PageRevision(page)) continue;
    UploadPage(page);
    m_Revisions[at] = m_Atlas.PageRevision(page);
  }
  m_UploadedRevision = m_Atlas.Revision();
}

TextureId AtlasFont::SizeTexture(const std::vector<TextureId>& pages, int sizeIndex) const {
  const auto page = static_cast<std::size_t>(m_Atlas.PageOfSize(sizeIndex));
  // A page the atlas has but which is not uploaded yet gives kNoTexture.
  return page < pages.size() ? pages[page] : kNoTexture;
}

TextureId AtlasFont::PageTexture(int page, bool outline) const {
  const auto at = static_cast<std::size_t>(page);
  if (page < 0 || at >= m_Faces.size()) return kNoTexture;
  // An extra characters' page holds its outline boxes in its face image.
  return outline && m_Grown[at] ? m_Outlines[at] : m_Faces[at];
}

Vec2 AtlasFont::LayOut(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out, bool outlined) const {
  const float size = BakedSize(sizeIndex);
  m_Atlas.LayoutText(text, size, align, out, outlined);
  // Must follow the layout, which may have drawn glyphs for this text, so that their pixels are in
  // the textures before the quads are used.
  UploadDrawnGlyphs();
  // Measured without regard to `outlined`, so a text and its outline report the same size and line
  // up.
  TextMetrics m = m_Atlas.MeasureText(text, size);
  return {m.width, m.height};
}

Vec2 AtlasFont::Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const {
  return LayOut(text, sizeIndex, align, out, false);
}

Vec2 AtlasFont::LayoutOutline(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const {
  return LayOut(text, sizeIndex, align, out, true);
}

std::string AtlasFont::Wrap(std::string_view text, int sizeIndex, float maxWidth) const {
  // Breaks lines at the same baked size that LayOut uses, so the widths agree.
  return m_Atlas.Wrap(text, BakedSize(sizeIndex), maxWidth);
}

}  // namespace pim
