// Baking and uploading the atlas font.
#include "platform/ui/atlas_font.h"

#include <algorithm>
#include <string>

#include "platform/io/log.h"
#include "platform/render/texture_store.h"

namespace pim {
namespace {

static_assert(sizeof(Rgba8) == 4, "pixels are packed RGBA bytes");

TextureId Upload(const std::string& name, const Image& image) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.Data());
  std::vector<std::uint8_t> rgba(bytes, bytes + static_cast<std::size_t>(image.Width()) * image.Height() * 4);
  return TextureStore::Add(name, image.Width(), image.Height(), std::move(rgba));
}

}  // namespace

bool AtlasFont::Load(std::string_view fontFile, std::vector<int> pixelSizes, int outlineRadius) {
  auto data = FontAtlas::LoadFontFile(fontFile);
  if (!data) return false;
  std::sort(pixelSizes.begin(), pixelSizes.end());
  if (!m_Atlas.Build(std::move(*data), pixelSizes, outlineRadius)) return false;
  m_Sizes = std::move(pixelSizes);
  m_Name = std::string(fontFile);
  m_Face = m_Outline = kNoTexture;
  EnsureUploaded();
  return true;
}

void AtlasFont::EnsureUploaded() {
  if (!m_Atlas.Ready()) return;
  const TextureData* face = TextureStore::Get(m_Face);
  if (face && face->name == "font:" + m_Name) return;
  m_Face = Upload("font:" + m_Name, m_Atlas.GetImage());
  const Image& grown = m_Atlas.GetOutlineImage();
  m_Outline = grown.Empty() ? kNoTexture : Upload("font-outline:" + m_Name, grown);
}

Vec2 AtlasFont::Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const {
  float size = BakedSize(sizeIndex);
  m_Atlas.LayoutText(text, size, align, out);
  TextMetrics m = m_Atlas.MeasureText(text, size);
  return {m.width, m.height};
}

}  // namespace pim
