// Signed distances of the basic shapes and coverage-weighted compositing.
#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace pim {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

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

// A shape's signed distance along one row of pixel centres. What depends only on y (the row's offsets from
// each edge, where the row crosses each edge) is worked out once per row; every distance is the same float,
// from the same operations in the same order, as a point-by-point evaluation would give.
class ShapeRow {
 public:
  explicit ShapeRow(const Shape& shape) : m_Shape(shape) {
    if (shape.m_Kind == Shape::Kind::Segment) {
      m_EdgeCount = 1;
      m_Edges[0] = MakeEdge(shape.m_Points[0], shape.m_Points[1]);
    } else if (shape.m_Kind == Shape::Kind::Polygon && shape.m_Count >= 3) {
      m_EdgeCount = shape.m_Count;
      for (int i = 0, j = shape.m_Count - 1; i < shape.m_Count; j = i++) {
        m_Edges[i] = MakeEdge(shape.m_Points[j], shape.m_Points[i]);
      }
    } else if (shape.m_Kind == Shape::Kind::RoundRect) {
      m_Centre = (shape.m_Min + shape.m_Max) * 0.5f;
      m_Half = (shape.m_Max - shape.m_Min) * 0.5f;
    }
  }

  void SetRow(float y) {
    m_Y = y;
    switch (m_Shape.m_Kind) {
      case Shape::Kind::Polygon:
        m_CrossingCount = 0;
        for (int i = 0; i < m_EdgeCount; ++i) {
          Edge& e = m_Edges[i];
          SetEdgeRow(e, y);
          // Even-odd rule: the row's crossings with the edges it straddles.
          if ((e.b.y > y) != (e.a.y > y)) {
            m_Crossings[m_CrossingCount++] = (e.a.x - e.b.x) * (y - e.b.y) / (e.a.y - e.b.y) + e.b.x;
          }
        }
        break;
      case Shape::Kind::Segment:
        SetEdgeRow(m_Edges[0], y);
        break;
      case Shape::Kind::Circle: {
        const float dy = y - m_Shape.m_Points[0].y;
        m_RowSquare = dy * dy;
        break;
      }
      case Shape::Kind::RoundRect: {
        m_RowQ = std::fabs(y - m_Centre.y) - m_Half.y + m_Shape.m_Radius;
        const float outside = std::max(m_RowQ, 0.0f);
        m_RowSquare = outside * outside;
        break;
      }
      case Shape::Kind::Arc:
        break;
    }
  }

  // Negative inside, positive outside, in pixels, at (x, the row's y).
  float Distance(float x) const {
    switch (m_Shape.m_Kind) {
      case Shape::Kind::Polygon: {
        if (m_EdgeCount == 0) return 1e30f;
        // One square root for the nearest edge: the root keeps the order of the squares, so it is the same value.
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < m_EdgeCount; ++i) best = std::min(best, EdgeDistanceSquared(m_Edges[i], x));
        bool inside = false;
        for (int i = 0; i < m_CrossingCount; ++i) {
          if (x < m_Crossings[i]) inside = !inside;
        }
        best = std::sqrt(best);
        return (inside ? -best : best) - m_Shape.m_Radius;
      }
      case Shape::Kind::Circle: {
        const float dx = x - m_Shape.m_Points[0].x;
        return std::sqrt(dx * dx + m_RowSquare) - m_Shape.m_Radius;
      }
      case Shape::Kind::RoundRect: {
        const float r = m_Shape.m_Radius;
        const float qx = std::fabs(x - m_Centre.x) - m_Half.x + r;
        const float outside = std::max(qx, 0.0f);
        return std::sqrt(outside * outside + m_RowSquare) + std::min(std::max(qx, m_RowQ), 0.0f) - r;
      }
      case Shape::Kind::Segment:
        return std::sqrt(EdgeDistanceSquared(m_Edges[0], x)) - m_Shape.m_Radius;
      case Shape::Kind::Arc:
        return m_Shape.ArcDistance({x, m_Y});
    }
    return 1e30f;
  }

 private:
  // An edge from a to b; apy and apyAby belong to the current row.
  struct Edge {
    Vec2 a, b, ab;
    float len2 = 0, apy = 0, apyAby = 0;
  };
  static Edge MakeEdge(Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    return {a, b, ab, Dot(ab, ab), 0, 0};
  }
  static void SetEdgeRow(Edge& e, float y) {
    e.apy = y - e.a.y;
    e.apyAby = e.apy * e.ab.y;
  }
  static float EdgeDistanceSquared(const Edge& e, float x) {
    const float apx = x - e.a.x;
    // A projection beyond either end clamps to exactly that end, so the division is needed only between them.
    const float along = apx * e.ab.x + e.apyAby;
    const float t = e.len2 <= 0 || along <= 0 ? 0 : along >= e.len2 ? 1 : Clamp01(along / e.len2);
    const float dx = apx - e.ab.x * t, dy = e.apy - e.ab.y * t;
    return dx * dx + dy * dy;
  }

  const Shape& m_Shape;
  Edge m_Edges[Shape::kMaxPoints];
  int m_EdgeCount = 0;
  float m_Crossings[Shape::kMaxPoints];
  int m_CrossingCount = 0;
  Vec2 m_Centre, m_Half;  // a round rectangle's
  float m_Y = 0, m_RowSquare = 0, m_RowQ = 0;
};

float Shape::ArcDistance(Vec2 p) const {
  Vec2 d = p - m_Points[0];
  float angle = std::atan2(d.y, d.x);
  float a0 = m_Extra[1], a1 = m_Extra[2];
  angle = a0 + std::fmod(std::fmod(angle - a0, 2 * kPi) + 2 * kPi, 2 * kPi);
  if (angle <= a1) return std::fabs(d.Length() - m_Extra[0]) - m_Radius;
  return std::min((p - m_Points[1]).Length(), (p - m_Points[2]).Length()) - m_Radius;
}

float Shape::Distance(Vec2 p) const {
  ShapeRow row(*this);
  row.SetRow(p.y);
  return row.Distance(p.x);
}

namespace {

// A paint's colour along one row: a gradient's y-terms are worked out once per row.
class PaintRow {
 public:
  explicit PaintRow(const Paint& paint) : m_Paint(paint), m_Axis(paint.p1 - paint.p0), m_Len2(Dot(m_Axis, m_Axis)) {}

  void SetRow(float y) {
    const float dy = y - m_Paint.p0.y;
    m_RowTerm = m_Paint.kind == Paint::Kind::Radial ? dy * dy : dy * m_Axis.y;
  }
  // The same colour at every x of the row: solid paint, or a gradient that runs straight down.
  bool Constant() const {
    return m_Paint.kind == Paint::Kind::Solid || (m_Paint.kind == Paint::Kind::Linear && (m_Axis.x == 0 || m_Len2 <= 0));
  }

  Color At(float x) const {
    float t = 0;
    switch (m_Paint.kind) {
      case Paint::Kind::Solid:
        return m_Paint.c0;
      case Paint::Kind::Linear:
        t = m_Len2 > 0 ? Clamp01(((x - m_Paint.p0.x) * m_Axis.x + m_RowTerm) / m_Len2) : 0;
        break;
      case Paint::Kind::Radial: {
        const float dx = x - m_Paint.p0.x;
        t = m_Paint.p1.x > 0 ? Clamp01(std::sqrt(dx * dx + m_RowTerm) / m_Paint.p1.x) : 0;
        break;
      }
    }
    const Color& c0 = m_Paint.c0;
    const Color& c1 = m_Paint.c1;
    return {Lerp(c0.r, c1.r, t), Lerp(c0.g, c1.g, t), Lerp(c0.b, c1.b, t), Lerp(c0.a, c1.a, t)};
  }

 private:
  const Paint& m_Paint;
  Vec2 m_Axis;  // a linear gradient's p0 to p1
  float m_Len2;
  float m_RowTerm = 0;  // linear: the row's part of the dot product; radial: its squared offset
};

// src over the pixel at the given coverage, or the pixel's alpha cut by it.
void Composite(Rgba8& px, Color src, float cover, Blend blend) {
  float sa = src.a * cover;
  Color dst = Image::ToColor(px);
  if (blend == Blend::Erase) {
    dst.a *= 1 - sa;
    px = dst.a <= 0 ? Rgba8{} : Image::ToRgba8(dst);
    return;
  }
  float outA = sa + dst.a * (1 - sa);
  if (outA <= 0) return;
  float k = dst.a * (1 - sa);
  px = Image::ToRgba8({(src.r * sa + dst.r * k) / outA, (src.g * sa + dst.g * k) / outA,
                       (src.b * sa + dst.b * k) / outA, outA});
}

}  // namespace

Color Paint::At(Vec2 p) const {
  PaintRow row(*this);
  row.SetRow(p.y);
  return row.At(p.x);
}

void Raster::Fill(const Shape& shape, const Paint& paint, const Style& style) {
  float grow = std::max(0.0f, -style.inset) + style.stroke * 0.5f + std::max(1.0f, style.feather);
  int x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x - grow)));
  int y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y - grow)));
  int x1 = std::min(m_Target.Width(), static_cast<int>(std::ceil(shape.Max().x + grow)));
  int y1 = std::min(m_Target.Height(), static_cast<int>(std::ceil(shape.Max().y + grow)));
  if (x0 >= x1 || y0 >= y1) return;
  float feather = std::max(1.0f, style.feather);
  bool smooth = feather > 1.0f;
  // An opaque solid paint drawn over, unclipped, simply replaces every wholly covered pixel.
  const Rgba8 solidPixel = Image::ToRgba8(paint.c0);
  const bool solidOpaque =
      paint.kind == Paint::Kind::Solid && style.blend == Blend::Over && !style.clip && solidPixel.a == 255;

  ShapeRow shapeRow(shape);
  std::optional<ShapeRow> clipRow;
  if (style.clip) clipRow.emplace(*style.clip);
  PaintRow paintRow(paint);
  const bool constantPaint = paintRow.Constant();

  auto edgeDistance = [&](float x) {
    float d = shapeRow.Distance(x) + style.inset;
    return style.stroke > 0 ? std::fabs(d) - style.stroke * 0.5f : d;
  };
  // Distances change by at most one pixel per pixel. So one distance at the centre of a square block tells
  // whether all of it is clear of the shape or wholly inside; and along a row, a pixel this much farther than
  // the soft edge's half width from the edge has as many neighbours on its side, all wholly in or out (the
  // margin is far above the floats' rounding). Only pixels near an edge need their own distance.
  constexpr int kBlock = 8;
  constexpr int kMaxBlocks = 128;  // per strip of blocks; a wider image's further pixels are walked along the row
  const float blockReach = kBlock * 0.70711f;
  const float reach = feather * 0.5f + 1.0f / 64;
  enum class Side : std::uint8_t { Edge, Outside, Inside };
  Side blocks[kMaxBlocks];

  for (int by = y0; by < y1; by += kBlock) {
    const int ey = std::min(by + kBlock, y1);
    const int blockCount = std::min(kMaxBlocks, (x1 - x0 + kBlock - 1) / kBlock);
    shapeRow.SetRow((by + ey) * 0.5f);
    if (clipRow) clipRow->SetRow((by + ey) * 0.5f);
    for (int b = 0; b < blockCount; ++b) {
      const int bx = x0 + b * kBlock, ex = std::min(bx + kBlock, x1);
      const float dc = edgeDistance((bx + ex) * 0.5f);
      blocks[b] = dc - blockReach >= feather * 0.5f   ? Side::Outside
                  : dc + blockReach <= -feather * 0.5f ? Side::Inside
                                                       : Side::Edge;
      // A block wholly outside the clip is painted nowhere either.
      if (clipRow && blocks[b] != Side::Outside && clipRow->Distance((bx + ex) * 0.5f) - blockReach >= 0.5f) {
        blocks[b] = Side::Outside;
      }
    }
    for (int y = by; y < ey; ++y) {
      const float py = y + 0.5f;
      shapeRow.SetRow(py);
      if (clipRow) clipRow->SetRow(py);
      paintRow.SetRow(py);
      Rgba8* row = &m_Target.At(0, y);
      // A row-wide colour gives equal pixels under equal coverage equal results: the last one is reused.
      const Color rowColour = constantPaint ? paintRow.At(x0 + 0.5f) : Color{};
      Rgba8 lastIn, lastOut;
      float lastCover = -1;

      auto paintPixel = [&](int x, float cover) {
        const float px = x + 0.5f;
        if (clipRow) {
          cover *= Clamp01(0.5f - clipRow->Distance(px));
          if (cover <= 0) return;
        }
        Rgba8& pixel = row[x];
        if (solidOpaque && cover >= 1) {
          pixel = solidPixel;
          return;
        }
        if (!constantPaint) {
          Composite(pixel, paintRow.At(px), cover, style.blend);
          return;
        }
        if (cover == lastCover && pixel == lastIn) {
          pixel = lastOut;
          return;
        }
        lastIn = pixel;
        lastCover = cover;
        Composite(pixel, rowColour, cover, style.blend);
        lastOut = pixel;
      };
      auto paintInside = [&](int from, int to) {
        if (solidOpaque) {
          std::fill(row + from, row + to, solidPixel);
        } else {
          for (int i = from; i < to; ++i) paintPixel(i, 1);
        }
      };

      for (int x = x0; x < x1;) {
        const int b = (x - x0) / kBlock;
        if (b < blockCount && blocks[b] != Side::Edge) {
          const int end = std::min(x1, x0 + (b + 1) * kBlock);
          if (blocks[b] == Side::Inside) paintInside(x, end);
          x = end;
          continue;
        }
        const float d = edgeDistance(x + 0.5f);
        // How many more pixels along the row lie wholly on this pixel's side of the edge.
        const float clear = std::min(std::fabs(d) - reach, static_cast<float>(x1 - x));
        if (clear >= 1) {
          const int end = std::min(x1, x + 1 + static_cast<int>(clear));
          if (d < 0) paintInside(x, end);
          x = end;
          continue;
        }
        float cover = Clamp01(0.5f - (smooth ? d / feather : d));  // a feather of 1 divides by one
        if (cover > 0) {
          if (smooth) cover = cover * cover * (3 - 2 * cover);
          paintPixel(x, cover);
        }
        ++x;
      }
    }
  }
}

}  // namespace pim
