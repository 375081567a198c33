// Signed distances of the basic shapes and coverage-weighted compositing.
#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pim {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = Dot(ab, ab);
  // A projection beyond either end clamps to exactly that end, so the division is needed only between them.
  const float along = Dot(ap, ab);
  float t = len2 <= 0 || along <= 0 ? 0 : along >= len2 ? 1 : Clamp01(along / len2);
  Vec2 d = ap - ab * t;
  return d.x * d.x + d.y * d.y;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) { return std::sqrt(SegmentDistanceSquared(p, a, b)); }

// Pulls every edge of a convex polygon inwards by r; rounding is then the inset polygon grown by r.
int InsetConvex(const Vec2* in, int n, float r, Vec2* out) {
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross(in[i], in[(i + 1) % n]);
  float side = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < n; ++i) {
    Vec2 prev = in[(i + n - 1) % n], cur = in[i], next = in[(i + 1) % n];
    auto inward = [&](Vec2 a, Vec2 b) {
      Vec2 d = b - a;
      float len = d.Length();
      return len > 0 ? Vec2{-d.y * side / len, d.x * side / len} : Vec2{};
    };
    Vec2 n1 = inward(prev, cur), n2 = inward(cur, next);
    Vec2 bis = n1 + n2;
    float cosHalf = Dot(bis, bis) > 0 ? std::sqrt(Dot(bis, bis)) * 0.5f : 1.0f;
    float len = bis.Length();
    out[i] = len > 0 ? cur + bis * (r / cosHalf / len) : cur;
  }
  return n;
}

}  // namespace

Shape Shape::Polygon(const Vec2* points, int count, float cornerRadius) {
  Shape s;
  s.m_Kind = Kind::Polygon;
  s.m_Count = std::clamp(count, 0, kMaxPoints);
  s.m_Radius = std::max(0.0f, cornerRadius);
  if (s.m_Count == 0) return s;
  if (s.m_Radius > 0) {
    InsetConvex(points, s.m_Count, s.m_Radius, s.m_Points.data());
  } else {
    std::copy_n(points, s.m_Count, s.m_Points.begin());
  }
  s.m_Min = s.m_Max = points[0];
  for (int i = 1; i < s.m_Count; ++i) {
    s.m_Min = {std::min(s.m_Min.x, points[i].x), std::min(s.m_Min.y, points[i].y)};
    s.m_Max = {std::max(s.m_Max.x, points[i].x), std::max(s.m_Max.y, points[i].y)};
  }
  return s;
}

Shape Shape::Triangle(Vec2 a, Vec2 b, Vec2 c, float cornerRadius) {
  Vec2 pts[3] = {a, b, c};
  return Polygon(pts, 3, cornerRadius);
}

Shape Shape::Circle(Vec2 centre, float radius) {
  Shape s;
  s.m_Kind = Kind::Circle;
  s.m_Points[0] = centre;
  s.m_Radius = radius;
  s.m_Min = centre - Vec2{radius, radius};
  s.m_Max = centre + Vec2{radius, radius};
  return s;
}

Shape Shape::RoundRect(Vec2 min, Vec2 max, float radius) {
  Shape s;
  s.m_Kind = Kind::RoundRect;
  s.m_Min = min;
  s.m_Max = max;
  s.m_Radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  return s;
}

Shape Shape::Segment(Vec2 a, Vec2 b, float width) {
  Shape s;
  s.m_Kind = Kind::Segment;
  s.m_Points[0] = a;
  s.m_Points[1] = b;
  s.m_Radius = width * 0.5f;
  s.m_Min = Vec2{std::min(a.x, b.x), std::min(a.y, b.y)} - Vec2{s.m_Radius, s.m_Radius};
  s.m_Max = Vec2{std::max(a.x, b.x), std::max(a.y, b.y)} + Vec2{s.m_Radius, s.m_Radius};
  return s;
}

Shape Shape::Arc(Vec2 centre, float radius, float a0, float a1, float width) {
  Shape s;
  s.m_Kind = Kind::Arc;
  s.m_Points[0] = centre;
  s.m_Points[1] = centre + Vec2{std::cos(a0), std::sin(a0)} * radius;
  s.m_Points[2] = centre + Vec2{std::cos(a1), std::sin(a1)} * radius;
  s.m_Radius = width * 0.5f;
  s.m_Extra[0] = radius;
  s.m_Extra[1] = a0;
  s.m_Extra[2] = a1;
  float outer = radius + s.m_Radius;
  s.m_Min = centre - Vec2{outer, outer};
  s.m_Max = centre + Vec2{outer, outer};
  return s;
}

// One square root for the nearest edge: the root keeps the order of the squares, so it is the same value.
float Shape::PolygonDistance(Vec2 p) const {
  float best = std::numeric_limits<float>::max();
  bool inside = false;
  for (int i = 0, j = m_Count - 1; i < m_Count; j = i++) {
    Vec2 a = m_Points[j], b = m_Points[i];
    best = std::min(best, SegmentDistanceSquared(p, a, b));
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  best = std::sqrt(best);
  return inside ? -best : best;
}

float Shape::Distance(Vec2 p) const {
  switch (m_Kind) {
    case Kind::Polygon:
      return m_Count < 3 ? 1e30f : PolygonDistance(p) - m_Radius;
    case Kind::Circle:
      return (p - m_Points[0]).Length() - m_Radius;
    case Kind::RoundRect: {
      Vec2 c = (m_Min + m_Max) * 0.5f, half = (m_Max - m_Min) * 0.5f;
      Vec2 q{std::fabs(p.x - c.x) - half.x + m_Radius, std::fabs(p.y - c.y) - half.y + m_Radius};
      Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
      return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - m_Radius;
    }
    case Kind::Segment:
      return SegmentDistance(p, m_Points[0], m_Points[1]) - m_Radius;
    case Kind::Arc: {
      Vec2 d = p - m_Points[0];
      float angle = std::atan2(d.y, d.x);
      float a0 = m_Extra[1], a1 = m_Extra[2];
      angle = a0 + std::fmod(std::fmod(angle - a0, 2 * kPi) + 2 * kPi, 2 * kPi);
      if (angle <= a1) return std::fabs(d.Length() - m_Extra[0]) - m_Radius;
      return std::min((p - m_Points[1]).Length(), (p - m_Points[2]).Length()) - m_Radius;
    }
  }
  return 1e30f;
}

Color Paint::At(Vec2 p) const {
  float t = 0;
  switch (kind) {
    case Kind::Solid:
      return c0;
    case Kind::Linear: {
      Vec2 d = p1 - p0;
      float len2 = Dot(d, d);
      t = len2 > 0 ? Clamp01(Dot(p - p0, d) / len2) : 0;
      break;
    }
    case Kind::Radial:
      t = p1.x > 0 ? Clamp01((p - p0).Length() / p1.x) : 0;
      break;
  }
  return {Lerp(c0.r, c1.r, t), Lerp(c0.g, c1.g, t), Lerp(c0.b, c1.b, t), Lerp(c0.a, c1.a, t)};
}

void Raster::Fill(const Shape& shape, const Paint& paint, const Style& style) {
  float grow = std::max(0.0f, -style.inset) + style.stroke * 0.5f + std::max(1.0f, style.feather);
  int x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x - grow)));
  int y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y - grow)));
  int x1 = std::min(m_Target.Width(), static_cast<int>(std::ceil(shape.Max().x + grow)));
  int y1 = std::min(m_Target.Height(), static_cast<int>(std::ceil(shape.Max().y + grow)));
  float feather = std::max(1.0f, style.feather);
  bool smooth = feather > 1.0f;
  bool solid = paint.kind == Paint::Kind::Solid && style.blend == Blend::Over && !style.clip;
  Rgba8 solidPixel = Image::ToRgba8(paint.c0);
  auto edgeDistance = [&](Vec2 p) {
    float d = shape.Distance(p) + style.inset;
    return style.stroke > 0 ? std::fabs(d) - style.stroke * 0.5f : d;
  };
  // Distances change by at most one pixel per pixel, so one sample at a block's centre tells whether the
  // whole block is clear of the shape or wholly inside it.
  constexpr int kBlock = 8;
  const float reach = kBlock * 0.70711f;
  for (int by = y0; by < y1; by += kBlock) {
    for (int bx = x0; bx < x1; bx += kBlock) {
      int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
      float dc = edgeDistance({(bx + ex) * 0.5f, (by + ey) * 0.5f});
      if (dc - reach >= feather * 0.5f) continue;
      bool inside = dc + reach <= -feather * 0.5f;
      for (int y = by; y < ey; ++y) {
        for (int x = bx; x < ex; ++x) {
          Vec2 p{x + 0.5f, y + 0.5f};
          float cover = 1;
          if (!inside) {
            const float d = edgeDistance(p);
            cover = Clamp01(0.5f - (smooth ? d / feather : d));  // a feather of 1 divides by one
            if (cover <= 0) continue;
            if (smooth) cover = cover * cover * (3 - 2 * cover);
          }
          if (style.clip) cover *= Clamp01(0.5f - style.clip->Distance(p));
          if (cover <= 0) continue;
          Rgba8& px = m_Target.At(x, y);
          if (solid && cover >= 1 && solidPixel.a == 255) {
            px = solidPixel;
            continue;
          }
          Color src = paint.At(p);
          float sa = src.a * cover;
          Color dst = Image::ToColor(px);
          if (style.blend == Blend::Erase) {
            dst.a *= 1 - sa;
            px = dst.a <= 0 ? Rgba8{} : Image::ToRgba8(dst);
            continue;
          }
          float outA = sa + dst.a * (1 - sa);
          if (outA <= 0) continue;
          float k = dst.a * (1 - sa);
          px = Image::ToRgba8({(src.r * sa + dst.r * k) / outA, (src.g * sa + dst.g * k) / outA,
                               (src.b * sa + dst.b * k) / outA, outA});
        }
      }
    }
  }
}

}  // namespace pim
