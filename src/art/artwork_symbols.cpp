// Twelve symbols, one per piece colour, so pieces can be told apart without their colours: white shapes
// with a dark rim that read on light and dark tiles alike.
#include <algorithm>
#include <string>
#include <vector>

#include "art/artwork_parts.h"

namespace pim::artwork {
namespace {

// Builds one white, dark-rimmed sprite for each piece colour, plus a settings icon. AddSymbolArt
// makes a square canvas, asks MarkFor for the colour's shapes in that canvas's pixels, fills them
// twice (dark and grown, then white) and hands the canvas to Emit. A mark is a list because some
// symbols need several shapes that must be rimmed as one.
struct Mark {
  std::vector<Shape> parts;
};

// Coordinates are fractions of the side s, with y running downwards, so a mark keeps its
// proportions at any resolution. P(0.5, 0.2) on a 60-pixel canvas is (30, 12).
Mark MarkFor(int k, float s) {
  auto P = [s](float x, float y) { return Vec2{x * s, y * s}; };
  const Vec2 c = P(0.5f, 0.5f);
  Mark m;
  switch (k) {
    case 0: m.parts.push_back(Shape::Circle(c, s * 0.24f)); break;                                        // dot
    case 1: m.parts.push_back(Shape::Arc(c, s * 0.24f, 0, 2 * kPi, s * 0.11f)); break;                   // ring
    case 2: m.parts.push_back(Shape::RoundRect(P(0.2f, 0.42f), P(0.8f, 0.58f), s * 0.03f)); break;      // bar
    case 3:                                                                                                // plus
      m.parts.push_back(Shape::RoundRect(P(0.2f, 0.42f), P(0.8f, 0.58f), s * 0.03f));
      m.parts.push_back(Shape::RoundRect(P(0.42f, 0.2f), P(0.58f, 0.8f), s * 0.03f));
      break;
    case 4:                                                                                                // cross
      m.parts.push_back(Shape::Segment(P(0.27f, 0.27f), P(0.73f, 0.73f), s * 0.15f));
      m.parts.push_back(Shape::Segment(P(0.73f, 0.27f), P(0.27f, 0.73f), s * 0.15f));
      break;
    case 5: m.parts.push_back(Shape::RoundRect(P(0.28f, 0.28f), P(0.72f, 0.72f), s * 0.04f)); break;    // square
    case 6: {                                                                                              // diamond
      const Vec2 pts[4] = {P(0.5f, 0.18f), P(0.82f, 0.5f), P(0.5f, 0.82f), P(0.18f, 0.5f)};
      m.parts.push_back(Shape::Polygon(pts, 4, s * 0.02f));
      break;
    }
    case 7: m.parts.push_back(Shape::Triangle(P(0.5f, 0.2f), P(0.8f, 0.76f), P(0.2f, 0.76f), s * 0.03f)); break;
    case 8: m.parts.push_back(StarShape(c, s * 0.32f, s * 0.14f)); break;                                 // star
    case 9:                                                                                                // two dots
      m.parts.push_back(Shape::Circle(P(0.31f, 0.5f), s * 0.13f));
      m.parts.push_back(Shape::Circle(P(0.69f, 0.5f), s * 0.13f));
      break;
    // One closed outline: the first half of the points follows the outer circle from 45 to 315
    // degrees, the second half returns along a smaller circle shifted right, from 288 back to 72.
    // The inner arc must run backwards, or the outline would cross itself.
    case 10: {                                                                                             // crescent
      Vec2 pts[Shape::kMaxPoints];
      constexpr int kArc = Shape::kMaxPoints / 2;
      for (int i = 0; i < kArc; ++i) {
        const float t = static_cast<float>(i) / (kArc - 1);
        const float outer = kPi * (0.25f + 1.5f * t), inner = kPi * (1.6f - 1.2f * t);
        pts[i] = c + Vec2{std::cos(outer), std::sin(outer)} * (s * 0.28f);
        pts[kArc + i] = P(0.62f, 0.5f) + Vec2{std::cos(inner), std::sin(inner)} * (s * 0.2f);
      }
      m.parts.push_back(Shape::Polygon(pts, Shape::kMaxPoints));
      break;
    }
    // Takes 11 and any other number, so a mark is never empty. The two triangles meet at the
    // centre.
    default:                                                                                               // hourglass
      m.parts.push_back(Shape::Triangle(P(0.24f, 0.22f), P(0.76f, 0.22f), P(0.5f, 0.5f), s * 0.02f));
      m.parts.push_back(Shape::Triangle(P(0.5f, 0.5f), P(0.76f, 0.78f), P(0.24f, 0.78f), s * 0.02f));
      break;
  }
  return m;
}

}  // namespace

void AddSymbolArt(int ppu, std::vector<SpriteArt>& out) {
  constexpr float kSize = 0.6f;
  // k also numbers the tiles: symbol_3 shares its colour index with tile_6 and tile_7.
  for (int k = 0; k < Palette::kPieceColours; ++k) {
    Canvas c(kSize, kSize, ppu);
    const float s = static_cast<float>(c.image.Width());
    const Mark mark = MarkFor(k, s);
    // The 1.5-pixel floor takes over below a side of 25 pixels; at 60 the rim is 3.6.
    const float rim = std::max(1.5f, s * 0.06f);
    Style outline;
    outline.inset = -rim;
    // Every part's rim goes down before any white. In a single loop the second bar of the plus
    // would draw its rim across the first.
    for (const Shape& part : mark.parts) c.Fill(part, Paint::Solid(Palette::kTextDark.WithAlpha(0.85f)), outline);
    for (const Shape& part : mark.parts) c.Fill(part, Paint::Solid(Color::White()));
    Emit(out, "symbol_" + std::to_string(k), std::move(c), {kSize, kSize});
  }
  // The settings switch's icon: three of them in a row.
  Canvas icon(0.8f, 0.8f, ppu);
  // This canvas is larger, so its side is measured afresh. The shapes are placed by hand because
  // MarkFor centres each mark in the whole square, and they get no rim.
  const float s = static_cast<float>(icon.image.Width());
  icon.Fill(Shape::Circle({s * 0.2f, s * 0.5f}, s * 0.12f), Paint::Solid(Color::White()));
  icon.Fill(Shape::Arc({s * 0.5f, s * 0.5f}, s * 0.1f, 0, 2 * kPi, s * 0.06f), Paint::Solid(Color::White()));
  icon.Fill(Shape::Triangle({s * 0.8f, s * 0.38f}, {s * 0.92f, s * 0.6f}, {s * 0.68f, s * 0.6f}, s * 0.01f),
            Paint::Solid(Color::White()));
  Emit(out, "icon_symbols", std::move(icon), {0.8f, 0.8f});
}

}  // namespace pim::artwork
