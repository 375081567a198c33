// Icons and logo from the tile sprites and the typeface, composed onto plain images.
#include "web_icons.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "art/artwork.h"
#include "art/palette.h"
#include "platform/render/font_atlas.h"
#include "platform/render/raster.h"

namespace pim::webicons {
namespace {

// The main menu's mark: rows of 1, 3 and 5 triangles, alternately up and down, one colour each.
constexpr int kMarkColours[] = {0, 6, 2, 4, 9, 1, 5, 8, 3};
constexpr float kMarkAspect = kTileWorldHeight / kTileWorldWidth;  // the mark is three tiles wide, three high

// Straight-alpha "over" of src onto dst with src's top-left at (x, y); `tint` multiplies src.
void Over(Image& dst, const Image& src, int x, int y, Color tint = Color::White()) {
  for (int sy = 0; sy < src.Height(); ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst.Height()) continue;
    for (int sx = 0; sx < src.Width(); ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst.Width()) continue;
      const Color s = Image::ToColor(src.At(sx, sy));
      const float sa = s.a * tint.a;
      if (sa <= 0) continue;
      const Color d = Image::ToColor(dst.At(dx, dy));
      const float a = sa + d.a * (1 - sa);
      auto mix = [&](float sc, float dc) { return (sc * sa + dc * d.a * (1 - sa)) / a; };
      dst.At(dx, dy) = Image::ToRgba8({mix(s.r * tint.r, d.r), mix(s.g * tint.g, d.g), mix(s.b * tint.b, d.b), a});
    }
  }
}

// The mark `width` pixels wide with its top-left at (x, y).
void DrawMark(Image& dst, float x, float y, float width) {
  const float tileW = width / 3;
  const float tileH = tileW * kMarkAspect;
  const ArtworkSet art = BuildArtwork(static_cast<int>(std::lround(tileW / kTileWorldWidth)));
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 2 * row + 1; ++col, ++n) {
      const bool up = col % 2 == 0;
      const SpriteArt* tile = art.Find("tile_" + std::to_string(2 * kMarkColours[n] + (up ? 0 : 1)));
      if (!tile) continue;
      const float cx = x + width / 2 + static_cast<float>(col - row) * tileW / 2;
      const float cy = y + (static_cast<float>(row) + 0.5f) * tileH;
      Over(dst, tile->image, static_cast<int>(std::lround(cx - tile->image.Width() / 2.0f)),
           static_cast<int>(std::lround(cy - tile->image.Height() / 2.0f)));
    }
  }
}

}  // namespace

Image DrawIcon(int size, IconShape shape) {
  Image icon(size, size);
  const float s = static_cast<float>(size);
  const Paint ground = Paint::Linear({0, 0}, Palette::kBackgroundTop, {0, s}, Palette::kBackgroundBottom);
  const Shape square = shape == IconShape::Rounded ? Shape::RoundRect({0, 0}, {s, s}, s * 0.1875f)
                                                   : Shape::RoundRect({-1, -1}, {s + 1, s + 1}, 0);
  Raster(icon).Fill(square, ground);
  // The mark's farthest corners from the centre lie on a circle of 0.66 × its width; full-bleed icons keep
  // that circle inside the safe one.
  const float width = shape == IconShape::Rounded ? s * 0.7f : s * kSafeRadius / 0.68f;
  const float height = width * kMarkAspect;
  DrawMark(icon, (s - width) / 2, (s - height) / 2, width);
  return icon;
}

std::optional<Image> DrawLogo(int width, const std::vector<unsigned char>& font) {
  const float w = static_cast<float>(width);
  const float markWidth = w * 0.42f;
  const float markHeight = markWidth * kMarkAspect;
  const int textPixels = static_cast<int>(std::lround(w * 0.2f));
  FontAtlas atlas;
  const int sizes[] = {textPixels};
  if (!atlas.Build(font, std::span<const int>(sizes), 2)) return std::nullopt;
  const std::vector<GlyphQuad> quads = atlas.LayoutText("Pimlaro", static_cast<float>(textPixels), TextAlign::Center);
  const float gap = w * 0.06f;
  const float lineHeight = atlas.LineHeight(static_cast<float>(textPixels));
  Image logo(width, static_cast<int>(std::ceil(markHeight + gap + lineHeight)));
  DrawMark(logo, (w - markWidth) / 2, 0, markWidth);

  // The glyphs at their baked size, white over a soft dark copy a little lower, as the menu's title.
  const Image face = atlas.GetImage();
  auto drawText = [&](float dy, Color tint) {
    for (const GlyphQuad& q : quads) {
      const int ax = static_cast<int>(std::lround(q.u0 * atlas.Width()));
      const int ay = static_cast<int>(std::lround(q.v0 * atlas.Height()));
      const int gw = static_cast<int>(std::lround((q.u1 - q.u0) * atlas.Width()));
      const int gh = static_cast<int>(std::lround((q.v1 - q.v0) * atlas.Height()));
      Image glyph(gw, gh);
      for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) glyph.At(x, y) = face.At(ax + x, ay + y);
      }
      Over(logo, glyph, static_cast<int>(std::lround(w / 2 + q.x0)), static_cast<int>(std::lround(markHeight + gap + q.y0 + dy)),
           tint);
    }
  };
  drawText(textPixels * 0.05f, Color::Black().WithAlpha(0.35f));
  drawText(0, Palette::kTextLight);
  return logo;
}

}  // namespace pim::webicons
