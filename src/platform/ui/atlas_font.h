// A UI font over a baked font atlas: its face and outline images become textures once.
#pragma once

#include <span>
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
  // The same with more characters and typefaces for the scripts the first lacks (FontAtlas::Build).
  bool Bake(std::string_view name, std::vector<std::vector<unsigned char>> faces, std::span<const char32_t> extra,
            std::vector<int> pixelSizes, int outlineRadius = 3);

  // Takes the glyphs another font baked (aside, on another thread), keeping this one's textures to upload
  // them into.
  void Adopt(AtlasFont&& baked);
  // Uploads the images again when the texture store was cleared since (a new engine, a new screen size), or
  // into the same textures when the glyphs were baked again.
  void EnsureUploaded();

  int SizeCount() const override { return static_cast<int>(m_Sizes.size()); }
  float BakedSize(int i) const override { return static_cast<float>(m_Sizes[static_cast<std::size_t>(i)]); }
  TextureId Texture(int index) const override { return SizeTexture(m_Faces, index); }
  TextureId OutlineTexture(int index) const override { return SizeTexture(m_Outlines, index); }
  TextureId PageTexture(int page, bool outline) const override;
  float OutlineRadius() const override { return static_cast<float>(m_Atlas.OutlineRadius()); }
  Vec2 Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const override;
  Vec2 LayoutOutline(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const override;
  std::string Wrap(std::string_view text, int sizeIndex, float maxWidth) const override;
  std::vector<char32_t> Missing(std::string_view text) const override { return m_Atlas.Missing(text); }

  const FontAtlas& atlas() const { return m_Atlas; }

 private:
  TextureId SizeTexture(const std::vector<TextureId>& pages, int sizeIndex) const;
  Vec2 LayOut(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out, bool outlined) const;
  // Hands the store the pages that got glyphs since (or were added), once a layout drew some.
  void UploadDrawnGlyphs() const;
  void UploadPage(int page) const;

  FontAtlas m_Atlas;
  std::vector<int> m_Sizes;
  // By page; the extra characters' pages are added as texts draw glyphs onto them.
  mutable std::vector<TextureId> m_Faces, m_Outlines;
  mutable std::vector<bool> m_Grown;  // whether the page's outline texture holds an outline image
  mutable std::vector<int> m_Revisions;  // of each page as uploaded
  mutable int m_UploadedRevision = -1;   // of the whole atlas
  std::string m_Name, m_UploadedName;
  bool m_Stale = false;  // baked since the last upload
};

}  // namespace pim
