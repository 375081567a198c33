// What labels need from a font: glyph quads laid out at one of a few baked pixel sizes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/font_atlas.h"

namespace pim {

class UIFont {
 public:
  virtual ~UIFont() = default;
  // Baked sizes in pixels, ascending.
  virtual int SizeCount() const = 0;
  virtual float BakedSize(int index) const = 0;
  virtual TextureId Texture(int index) const = 0;
  // Glyphs grown by OutlineRadius() pixels, drawn under the face for an outline; none when not baked.
  virtual TextureId OutlineTexture(int /*index*/) const { return kNoTexture; }
  virtual float OutlineRadius() const { return 0; }
  // Lays text out at a baked size (pixels, y down, lines aligned on x = 0 as the alignment says, the
  // first line's top at y = 0) and returns the size of the block.
  virtual Vec2 Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const = 0;
  // The quads for the outline pass, where they differ from the face's (the face's by default).
  virtual Vec2 LayoutOutline(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const {
    return Layout(text, sizeIndex, align, out);
  }
  // The texture a quad's page (GlyphQuad::page) is drawn from: its face image, or for the outline pass its
  // outline image where the page has one. None for a font whose quads name no page.
  virtual TextureId PageTexture(int /*page*/, bool /*outline*/) const { return kNoTexture; }
  // The text broken into lines no wider than maxWidth pixels at a baked size where it has room to break
  // (see FontAtlas::Wrap); as it is by default.
  virtual std::string Wrap(std::string_view text, int /*sizeIndex*/, float /*maxWidth*/) const { return std::string(text); }
  // The characters of a text that have no glyph here and would show as a replacement mark.
  virtual std::vector<char32_t> Missing(std::string_view /*text*/) const { return {}; }
  // Moves on whenever the glyphs are baked again (another language's characters): laid-out text is stale.
  std::uint64_t version() const { return m_Version; }

  // The baked size nearest to a wanted on-screen pixel size (by ratio, so 20 px picks 24 over 12).
  int NearestSize(float pixels) const;
  // The sizes of `ladder` (ascending pixels) that NearestSize can pick for text of `smallest` to `largest`
  // canvas units while a unit is `minScale` to `maxScale` pixels: the others would never be drawn. The
  // whole ladder when the reach is unknown (a size or scale of zero).
  static std::vector<int> SizesInReach(std::span<const int> ladder, float smallest, float largest, float minScale,
                                       float maxScale);

  // The font labels use when they name none; not owned.
  static UIFont* Default();
  static void SetDefault(UIFont* font);

 protected:
  // Versions are unique for the run, so a font that takes another's glyphs can't be taken for unchanged.
  void GlyphsChanged();

 private:
  std::uint64_t m_Version = 0;
};

}  // namespace pim
