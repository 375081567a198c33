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
  m_Sizes.clear();
  m_Face = m_Outline = kNoTexture;
  std::sort(pixelSizes.begin(), pixelSizes.end());
  if (!m_Atlas.Build(std::move(fontData), pixelSizes, outlineRadius)) return false;
  m_Sizes = std::move(pixelSizes);
  m_Name = std::string(name);
  return true;
}

void AtlasFont::EnsureUploaded() {
  if (!m_Atlas.Ready()) return;
  const TextureData* face = TextureStore::Get(m_Face);
  if (face && face->name == "font:" + m_Name) return;
  const int w = m_Atlas.Width(), h = m_Atlas.Height();
  // Shared with the atlas, which keeps them for a store cleared later.
  m_Face = TextureStore::AddAlpha("font:" + m_Name, w, h, m_Atlas.SharedFaceCoverage());
  auto grown = m_Atlas.SharedOutlineCoverage();
  m_Outline = grown->empty() ? kNoTexture : TextureStore::AddAlpha("font-outline:" + m_Name, w, h, std::move(grown));
}

Vec2 AtlasFont::Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const {
  float size = BakedSize(sizeIndex);
  m_Atlas.LayoutText(text, size, align, out);
  TextMetrics m = m_Atlas.MeasureText(text, size);
  return {m.width, m.height};
}

}  // namespace pim
