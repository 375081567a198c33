// What labels need from a font: glyph quads laid out at one of a few baked pixel sizes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/draw_list.h"

namespace pim {

enum class TextAlign { Left, Center, Right };

struct GlyphQuad {
  RectF pos;  // baked pixels, origin at the top-left of the text block, y down
  RectF uv;
};

class UIFont {
 public:
  virtual ~UIFont() = default;
  // Baked sizes in pixels, ascending.
  virtual int SizeCount() const = 0;
  virtual float BakedSize(int index) const = 0;
  virtual TextureId Texture(int index) const = 0;
  // Lays text out at a baked size; lines break at '\n' and align within the block. Returns the block size.
  virtual Vec2 Layout(std::string_view text, int sizeIndex, TextAlign align, std::vector<GlyphQuad>& out) const = 0;

  // The baked size nearest to a wanted on-screen pixel size (by ratio, so 20 px picks 24 over 12).
  int NearestSize(float pixels) const;

  // The font labels use when they name none; not owned.
  static UIFont* Default();
  static void SetDefault(UIFont* font);
};

}  // namespace pim
