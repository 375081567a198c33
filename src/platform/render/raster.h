// Anti-aliased shape drawing into an Image: every shape is a signed distance field, and a pixel's
// coverage is taken from its centre's distance to the edge (a one-pixel box filter), exact on straight
// edges and within a few percent on curves.
#pragma once

#include <array>

#include "platform/base/math.h"
#include "platform/render/image.h"

namespace pim {

class ShapeRow;

// Shapes live in pixel coordinates of the target image: x right, y down, pixel (x, y) centred at
// (x + 0.5, y + 0.5). They hold their points inline so drawing allocates nothing.
class Shape {
 public:
  static constexpr int kMaxPoints = 32;

  // A simple polygon in either winding; cornerRadius rounds its corners when it is convex.
  static Shape Polygon(const Vec2* points, int count, float cornerRadius = 0);
  static Shape Triangle(Vec2 a, Vec2 b, Vec2 c, float cornerRadius = 0);
  static Shape Circle(Vec2 centre, float radius);
  static Shape RoundRect(Vec2 min, Vec2 max, float radius);
  // A stroke of the given width with round caps.
  static Shape Segment(Vec2 a, Vec2 b, float width);
  // A ring segment of the given width from angle a0 to a1 (radians, clockwise on screen), round caps.
  static Shape Arc(Vec2 centre, float radius, float a0, float a1, float width);

  // Negative inside, positive outside, in pixels.
  float Distance(Vec2 p) const;
  // Bounding box of the shape's inside.
  Vec2 Min() const { return m_Min; }
  Vec2 Max() const { return m_Max; }

 private:
  friend class ShapeRow;  // distances along a row of pixels, its y-terms worked out once
  enum class Kind { Polygon, Circle, RoundRect, Segment, Arc };
  float ArcDistance(Vec2 p) const;

  Kind m_Kind = Kind::Circle;
  std::array<Vec2, kMaxPoints> m_Points{};
  int m_Count = 0;
  float m_Radius = 0;  // corner radius, circle radius or half width
  float m_Extra[4] = {0, 0, 0, 0};
  Vec2 m_Min, m_Max;
};

// What colour a covered pixel gets: a solid colour or a two-stop gradient.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color c0, c1;
  Vec2 p0, p1;  // linear: from p0 (c0) to p1 (c1); radial: centre p0, p1.x the radius

  static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}}; }
  static Paint Linear(Vec2 from, Color c0, Vec2 to, Color c1) { return {Kind::Linear, c0, c1, from, to}; }
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre, {radius, 0}};
  }
  Color At(Vec2 p) const;
};

enum class Blend { Over, Erase };

struct Style {
  float stroke = 0;   // 0 fills; otherwise a band this wide centred on the (inset) edge
  float inset = 0;    // moves the edge inwards by this many pixels (negative grows the shape)
  float feather = 1;  // width of the soft edge in pixels; above 1 it eases smoothly (glows, shadows)
  Blend blend = Blend::Over;
  const Shape* clip = nullptr;  // when set, only the inside of this shape is painted
};

class Raster {
 public:
  explicit Raster(Image& target) : m_Target(target) {}
  void Fill(const Shape& shape, const Paint& paint, const Style& style = {});

 private:
  Image& m_Target;
};

}  // namespace pim
