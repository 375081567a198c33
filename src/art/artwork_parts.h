// Shared helpers of the artwork drawing files; not for use outside the artwork build.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "art/palette.h"
#include "platform/render/raster.h"

namespace pim::artwork {

// An image sized for a world-space extent, with a scale from unit coordinates (0..1 of the larger side
// is not assumed: u is measured in world units) to pixels.
struct Canvas {
  Image image;
  float ppu;
  Canvas(float worldW, float worldH, int pixelsPerUnit)
      : image(static_cast<int>(std::ceil(worldW * pixelsPerUnit - 0.01f)),
              static_cast<int>(std::ceil(worldH * pixelsPerUnit - 0.01f))),
        ppu(static_cast<float>(pixelsPerUnit)) {}
  Vec2 P(float x, float y) const { return {x * ppu, y * ppu}; }
  float L(float length) const { return length * ppu; }
  void Fill(const Shape& shape, const Paint& paint, const Style& style = {}) { Raster(image).Fill(shape, paint, style); }
};

inline void Emit(std::vector<SpriteArt>& out, std::string name, Canvas&& canvas, Vec2 size,
                 Vec2 pivot = {0.5f, 0.5f}, NineSlice border = {}, bool bleed = true) {
  if (bleed) canvas.image.BleedTransparentColours();
  out.push_back({std::move(name), std::move(canvas.image), size, pivot, border, {}});
}

inline Color White(float alpha) { return Color::White().WithAlpha(alpha); }
inline Color Black(float alpha) { return Color::Black().WithAlpha(alpha); }

// A five-pointed star, point up, as a ten-point polygon.
inline Shape StarShape(Vec2 centre, float outer, float inner) {
  Vec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5;
    float r = i % 2 == 0 ? outer : inner;
    pts[i] = centre + Vec2{std::cos(a), std::sin(a)} * r;
  }
  return Shape::Polygon(pts, 10);
}

void AddTileArt(int ppu, std::vector<SpriteArt>& out);
void AddItemArt(int ppu, std::vector<SpriteArt>& out);
void AddUiArt(int ppu, std::vector<SpriteArt>& out);
void AddIconArt(int ppu, std::vector<SpriteArt>& out);

}  // namespace pim::artwork
