// The triangle artwork: piece tiles in twelve colours, their outline and glow overlays, board cells
// and obstacle cells, each pointing up and down.
#include <algorithm>
#include <string>
#include <vector>

#include "art/artwork_parts.h"

namespace pim::artwork {
namespace {

struct Tri {
  Vec2 a, b, c;
};

// The triangle filling a w × h box whose top-left is at origin.
Tri MakeTri(Vec2 origin, float w, float h, bool up) {
  if (up) return {origin + Vec2{w * 0.5f, 0}, origin + Vec2{w, h}, origin + Vec2{0, h}};
  return {origin, origin + Vec2{w, 0}, origin + Vec2{w * 0.5f, h}};
}

// The same triangle moved inwards by `by` pixels on every side (a homothety about its centre).
Tri Shrink(const Tri& t, float by) {
  Vec2 centre = (t.a + t.b + t.c) * (1.0f / 3.0f);
  float inradius = (t.b - t.c).Length() * 0.288675f;
  float k = inradius > by ? (inradius - by) / inradius : 0.0f;
  return {centre + (t.a - centre) * k, centre + (t.b - centre) * k, centre + (t.c - centre) * k};
}

Shape Rounded(const Tri& t, float radius) { return Shape::Triangle(t.a, t.b, t.c, radius); }

Canvas TileCanvas(int ppu) { return Canvas(kTileWorldWidth, kTileWorldHeight, ppu); }

Tri FullTri(const Canvas& c, bool up) {
  return MakeTri({0, 0}, static_cast<float>(c.image.Width()), static_cast<float>(c.image.Height()), up);
}

// Tiles differ only in their base colour, so the shape and the light and shadow layers are drawn once
// per direction, and each colour is composed under them. Along a row, runs of equal face and overlay pixels
// are common (outside the triangle, across its flat middle): each run's colour-free part of the mix is
// worked out once for all colours.
struct TileMix {
  int end;                       // one past the run's last pixel in its row
  float overR, overG, overB;     // the overlay's colour times its alpha
  float under, outA;             // how much of the face shows under the overlay, and the result's alpha
};

struct TileTemplate {
  int width = 0, height = 0;
  std::vector<TileMix> mixes;
  std::vector<std::size_t> rowStarts;  // each row's first run
};

TileTemplate MakeTileTemplate(int ppu, bool up) {
  Canvas base = TileCanvas(ppu), c = TileCanvas(ppu);
  float h = static_cast<float>(c.image.Height());
  Tri tri = Shrink(FullTri(c, up), c.L(0.014f));
  Shape face = Rounded(tri, c.L(0.09f));
  base.Fill(face, Paint::Solid(Color::White()));
  float bevel = c.L(0.075f);
  c.Fill(face, Paint::Linear({0, 0}, White(0.42f), {0, h * 0.75f}, White(0)), {bevel, bevel * 0.5f});
  c.Fill(face, Paint::Linear({0, h * 0.3f}, Black(0), {0, h}, Black(0.28f)), {bevel, bevel * 0.5f});
  Shape gloss = Rounded(Shrink(tri, c.L(0.2f)), c.L(0.05f));
  c.Fill(gloss, Paint::Linear({0, 0}, White(0.16f), {0, h}, White(0.0f)), {0, 0, c.L(0.06f)});

  TileTemplate t;
  t.width = c.image.Width();
  t.height = c.image.Height();
  for (int y = 0; y < t.height; ++y) {
    t.rowStarts.push_back(t.mixes.size());
    for (int x = 0; x < t.width; ++x) {
      const Rgba8 faceHere = base.image.At(x, y), overHere = c.image.At(x, y);
      if (x > 0 && faceHere.a == base.image.At(x - 1, y).a && overHere == c.image.At(x - 1, y)) {
        t.mixes.back().end = x + 1;
        continue;
      }
      float a = Image::ToUnit(faceHere.a);
      Color o = Image::ToColor(overHere);
      t.mixes.push_back({x + 1, o.r * o.a, o.g * o.a, o.b * o.a, a * (1 - o.a), o.a + a * (1 - o.a)});
    }
  }
  return t;
}

// The face gets a top-to-bottom gradient of the colour; the overlay goes over it. Transparent pixels
// keep the row's colour so filtering at the edge stays clean.
Canvas ComposeTile(const TileTemplate& t, int ppu, Color colour) {
  Canvas c = TileCanvas(ppu);
  const int h = t.height;
  Color top = Shade(colour, 0.14f), bottom = Shade(colour, -0.14f);
  for (int y = 0; y < h; ++y) {
    float k = (y + 0.5f) / h;
    Color row{Lerp(top.r, bottom.r, k), Lerp(top.g, bottom.g, k), Lerp(top.b, bottom.b, k), 1};
    Rgba8* out = &c.image.At(0, y);
    const TileMix* mix = &t.mixes[t.rowStarts[static_cast<std::size_t>(y)]];
    for (int x = 0; x < t.width; x = mix->end, ++mix) {
      const float outA = mix->outA;
      const Rgba8 pixel = outA <= 0 ? Image::ToRgba8(row.WithAlpha(0))
                                    : Image::ToRgba8({(mix->overR + row.r * mix->under) / outA,
                                                      (mix->overG + row.g * mix->under) / outA,
                                                      (mix->overB + row.b * mix->under) / outA, outA});
      std::fill(out + x, out + mix->end, pixel);
    }
  }
  return c;
}

void DrawOutline(Canvas& c, bool up) {
  Tri t = Shrink(FullTri(c, up), c.L(0.014f));
  float width = c.L(0.055f);
  c.Fill(Rounded(t, c.L(0.09f)), Paint::Solid(Color::White()), {width, width * 0.5f});
}

void DrawCell(Canvas& c, bool up) {
  float h = static_cast<float>(c.image.Height());
  Tri t = Shrink(FullTri(c, up), c.L(0.03f));
  Shape cell = Rounded(t, c.L(0.07f));
  c.Fill(cell, Paint::Linear({0, 0}, Shade(Palette::kBoardCell, -0.18f), {0, h}, Palette::kBoardCell));
  float band = c.L(0.12f);
  c.Fill(cell, Paint::Linear({0, 0}, Black(0.5f), {0, h}, Black(0.05f)), {band, band * 0.5f, c.L(0.08f)});
  float rim = c.L(0.03f);
  c.Fill(cell, Paint::Linear({0, h * 0.3f}, White(0), {0, h}, White(0.28f)), {rim, rim * 0.5f});
}

void DrawObstacle(Canvas& c, bool up) {
  float w = static_cast<float>(c.image.Width()), h = static_cast<float>(c.image.Height());
  Tri t = Shrink(FullTri(c, up), c.L(0.03f));
  Shape stone = Rounded(t, c.L(0.07f));
  c.Fill(stone, Paint::Linear({0, 0}, Shade(Palette::kObstacle, 0.1f), {0, h}, Palette::kObstacle));
  Shape inner = Rounded(Shrink(t, c.L(0.1f)), c.L(0.04f));
  Style hatch;
  hatch.clip = &inner;
  float step = c.L(0.15f);
  for (float x = -h; x < w + h; x += step) {
    c.Fill(Shape::Segment({x, h}, {x + h, 0}, c.L(0.045f)), Paint::Solid(Palette::kObstacleHatch), hatch);
  }
  float rim = c.L(0.05f);
  c.Fill(stone, Paint::Linear({0, 0}, White(0.22f), {0, h}, White(0.02f)), {rim, rim * 0.5f});
}

void DrawGlow(Canvas& c, bool up, float margin) {
  float m = c.L(margin);
  Tri t = MakeTri({m, m}, c.image.Width() - 2 * m, c.image.Height() - 2 * m, up);
  Style soft;
  soft.feather = m * 1.6f;
  soft.inset = -m * 0.25f;
  c.Fill(Rounded(t, c.L(0.09f)), Paint::Solid(Color::White()), soft);
}

}  // namespace

void AddTileArt(int ppu, std::vector<SpriteArt>& out) {
  Vec2 size{kTileWorldWidth, kTileWorldHeight};
  const TileTemplate templates[2] = {MakeTileTemplate(ppu, true), MakeTileTemplate(ppu, false)};
  for (int k = 0; k < Palette::kPieceColours; ++k) {
    for (int down = 0; down < 2; ++down) {
      Emit(out, "tile_" + std::to_string(2 * k + down), ComposeTile(templates[down], ppu, Palette::Piece(k)), size,
           {0.5f, 0.5f}, {}, false);
    }
  }
  for (int down = 0; down < 2; ++down) {
    const char* suffix = down ? "_down" : "_up";
    Canvas outline = TileCanvas(ppu);
    DrawOutline(outline, !down);
    Emit(out, std::string("tile_outline") + suffix, std::move(outline), size);

    const float margin = 0.12f;
    Vec2 glowSize{kTileWorldWidth + 2 * margin, kTileWorldHeight + 2 * margin};
    Canvas glow(glowSize.x, glowSize.y, ppu);
    DrawGlow(glow, !down, margin);
    Emit(out, std::string("tile_glow") + suffix, std::move(glow), glowSize);

    Canvas cell = TileCanvas(ppu);
    DrawCell(cell, !down);
    Emit(out, std::string("cell") + suffix, std::move(cell), size);

    Canvas obstacle = TileCanvas(ppu);
    DrawObstacle(obstacle, !down);
    Emit(out, std::string("obstacle") + suffix, std::move(obstacle), size);
  }
}

}  // namespace pim::artwork
