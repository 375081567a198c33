// A UI font over a baked font atlas: its face and outline images become textures once.
#pragma once

#include <string>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/ui/ui_font.h"

namespace pim {

class AtlasFont : public UIFont {
 public:
  // Bakes the packaged font at the given pixel sizes and uploads both images; false (logged) on failure.
  bool Load(std::string_view fontFile, std::vector<int> pixelSizes, int outlineRadius = 3);
  // Only the baking, from the font file's bytes read before: it touches nothing shared, so any thread may do
  // it, and EnsureUploaded follows on the main thread. `name` tells the textures apart.
  bool Bake(std::string_view name, std::vector<unsigned char> fontData, std::vector<int> pixelSizes,
            int outlineRadius = 3);

  // Uploads the images again when the texture store was cleared since (a new engine, a new screen size).
  void EnsureUploaded();

  int SizeCount() const override { return static_cast<int>(m_Sizes.size()); }
  float BakedSize(int i) const override { return static_cast<float>(m_Sizes[static_cast<std::size_t>(i)]); }
  TextureId Texture(int) const override { return m_Face; }
  TextureId OutlineTexture(int) const override { return m_Outline; }
  float OutlineRadius() const override { return static_cast<float>(m_Atlas.OutlineRadius()); }
  Vec2 Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const override;

  const FontAtlas& atlas() const { return m_Atlas; }

 private:
  FontAtlas m_Atlas;
  std::vector<int> m_Sizes;
  TextureId m_Face = kNoTexture, m_Outline = kNoTexture;
  std::string m_Name;
};

}  // namespace pim
