// White geometric icons for buttons; the renderer tints them.

#include "art/artwork_parts.h"

namespace pim::artwork {
namespace {

// Icons are drawn on a 0..1 grid scaled to the canvas.
struct Pen {
  // Only a reference: the canvas must outlive the pen and not be moved from until the drawing is
  // done.
  Canvas& c;
  // Pixels per grid unit, the canvas width: at 80 pixels, 0.5 lands on pixel 40.
  float s;
  Paint white = Paint::Solid(Color::White());
  Vec2 P(float x, float y) const { return {x * s, y * s}; }
  void Fill(const Shape& shape, Style style = {}) { c.Fill(shape, white, style); }
  // Erases from what is already on the canvas, so a cut must follow the fills it goes through.
  void Cut(const Shape& shape) { c.Fill(shape, white, {0, 0, 1, Blend::Erase}); }
  void Line(float x0, float y0, float x1, float y1, float width) { Fill(Shape::Segment(P(x0, y0), P(x1, y1), width * s)); }
  // Points and rounding are both in grid units. The list may hold at most Shape::kMaxPoints
  // points, the size of the buffer.
  void Poly(std::initializer_list<Vec2> unit, float round = 0) {
    Vec2 pts[Shape::kMaxPoints];
    int n = 0;
    for (Vec2 p : unit) pts[n++] = P(p.x, p.y);
    Fill(Shape::Polygon(pts, n, round * s));
  }
};

// The corners average x = 0.49, so the triangle's weight sits near the middle although its box
// leans right.
void Play(Pen& p) { p.Poly({{0.32f, 0.2f}, {0.82f, 0.5f}, {0.32f, 0.8f}}, 0.06f); }

// The bars mirror each other about x = 0.5: 0.26..0.43 against 0.57..0.74.
void Pause(Pen& p) {
  p.Fill(Shape::RoundRect(p.P(0.26f, 0.2f), p.P(0.43f, 0.8f), p.s * 0.05f));
  p.Fill(Shape::RoundRect(p.P(0.57f, 0.2f), p.P(0.74f, 0.8f), p.s * 0.05f));
}

void Restart(Pen& p) {
  // Sweeps 306 degrees, leaving a gap at the top. With y down, the start at -63 degrees lies near
  // (0.62, 0.29), inside the arrowhead drawn next.
  p.Fill(Shape::Arc(p.P(0.5f, 0.53f), p.s * 0.27f, -kPi * 0.35f, kPi * 1.35f, p.s * 0.12f));
  p.Poly({{0.6f, 0.1f}, {0.86f, 0.27f}, {0.58f, 0.42f}}, 0.02f);
}

void Hint(Pen& p) {
  p.Fill(Shape::Circle(p.P(0.5f, 0.4f), p.s * 0.25f));
  p.Poly({{0.33f, 0.5f}, {0.67f, 0.5f}, {0.61f, 0.7f}, {0.39f, 0.7f}});
  p.Fill(Shape::RoundRect(p.P(0.38f, 0.73f), p.P(0.62f, 0.79f), p.s * 0.03f));
  p.Fill(Shape::RoundRect(p.P(0.41f, 0.82f), p.P(0.59f, 0.88f), p.s * 0.03f));
  // The shine is a thin arc in the upper left of the bulb, cut last so that no fill covers it.
  p.Cut(Shape::Arc(p.P(0.5f, 0.4f), p.s * 0.15f, kPi * 1.1f, kPi * 1.45f, p.s * 0.05f));
}

void Settings(Pen& p) {
  Vec2 c = p.P(0.5f, 0.5f);
  // One tooth every 45 degrees. Each starts at radius 0.2, under the disc of radius 0.3, so only
  // 0.3 to 0.4 shows, and its base is 1.3 times as wide as its tip.
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
    float r0 = p.s * 0.2f, r1 = p.s * 0.4f, half = p.s * 0.075f;
    Vec2 pts[4] = {c + dir * r0 - side * half * 1.3f, c + dir * r1 - side * half, c + dir * r1 + side * half,
                   c + dir * r0 + side * half * 1.3f};
    p.Fill(Shape::Polygon(pts, 4, p.s * 0.02f));
  }
  p.Fill(Shape::Circle(c, p.s * 0.3f));
  // The hole's radius of 0.12 stays short of the teeth's inner ends, and it has to be cut after
  // the disc.
  p.Cut(Shape::Circle(c, p.s * 0.12f));
}

// All three strokes start at the tip (0.25, 0.5), so they join without a gap.
void Back(Pen& p) {
  p.Line(0.25f, 0.5f, 0.78f, 0.5f, 0.13f);
  p.Line(0.25f, 0.5f, 0.47f, 0.28f, 0.13f);
  p.Line(0.25f, 0.5f, 0.47f, 0.72f, 0.13f);
}

void Speaker(Pen& p) {
  p.Poly({{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.14f, 0.62f}}, 0.0f);
}

void Sound(Pen& p) {
  Speaker(p);
  // Both waves open 54 degrees either side of straight right, centred on the speaker's front edge.
  p.Fill(Shape::Arc(p.P(0.5f, 0.5f), p.s * 0.14f, -kPi * 0.3f, kPi * 0.3f, p.s * 0.07f));
  p.Fill(Shape::Arc(p.P(0.5f, 0.5f), p.s * 0.29f, -kPi * 0.3f, kPi * 0.3f, p.s * 0.07f));
}

void Music(Pen& p) {
  p.Fill(Shape::Circle(p.P(0.31f, 0.73f), p.s * 0.12f));
  p.Fill(Shape::Circle(p.P(0.71f, 0.65f), p.s * 0.12f));
  p.Line(0.4f, 0.72f, 0.4f, 0.25f, 0.07f);
  p.Line(0.8f, 0.64f, 0.8f, 0.17f, 0.07f);
  // The beam runs from 0.365 to 0.835, the outer edges of the two stems: 0.4 - 0.035 and 0.8 +
  // 0.035.
  p.Poly({{0.365f, 0.2f}, {0.835f, 0.12f}, {0.835f, 0.26f}, {0.365f, 0.34f}});
}

void Bell(Pen& p) {
  p.Fill(Shape::Circle(p.P(0.5f, 0.16f), p.s * 0.06f));
  p.Fill(Shape::Circle(p.P(0.5f, 0.42f), p.s * 0.22f));
  // The body begins at the dome's centre line, where the circle is widest, 0.5 ± 0.22, so the
  // sides run on smoothly.
  p.Poly({{0.28f, 0.42f}, {0.72f, 0.42f}, {0.76f, 0.68f}, {0.24f, 0.68f}});
  p.Fill(Shape::RoundRect(p.P(0.14f, 0.66f), p.P(0.86f, 0.75f), p.s * 0.045f));
  p.Fill(Shape::Circle(p.P(0.5f, 0.8f), p.s * 0.08f));
}

void Video(Pen& p) {
  p.Fill(Shape::RoundRect(p.P(0.1f, 0.28f), p.P(0.66f, 0.72f), p.s * 0.08f));
  p.Poly({{0.7f, 0.5f}, {0.9f, 0.3f}, {0.9f, 0.7f}}, 0.03f);
  p.Cut(Shape::Triangle(p.P(0.32f, 0.38f), p.P(0.47f, 0.5f), p.P(0.32f, 0.62f), p.s * 0.015f));
}

void Shop(Pen& p) {
  // The handle is the upper half circle; its ends meet the bag's top edge at y = 0.36.
  p.Fill(Shape::Arc(p.P(0.5f, 0.36f), p.s * 0.15f, kPi, 2 * kPi, p.s * 0.07f));
  p.Poly({{0.2f, 0.36f}, {0.8f, 0.36f}, {0.85f, 0.86f}, {0.15f, 0.86f}}, 0.05f);
  p.Cut(Shape::Circle(p.P(0.36f, 0.48f), p.s * 0.04f));
  p.Cut(Shape::Circle(p.P(0.64f, 0.48f), p.s * 0.04f));
}

void Close(Pen& p) {
  p.Line(0.27f, 0.27f, 0.73f, 0.73f, 0.14f);
  p.Line(0.73f, 0.27f, 0.27f, 0.73f, 0.14f);
}

void Plus(Pen& p) {
  p.Line(0.5f, 0.22f, 0.5f, 0.78f, 0.16f);
  p.Line(0.22f, 0.5f, 0.78f, 0.5f, 0.16f);
}

// A globe for the language: its rim, the equator, the middle meridian and two more as lens arcs.
void Globe(Pen& p) {
  const float r = 0.33f, w = 0.065f;
  p.Fill(Shape::Arc(p.P(0.5f, 0.5f), p.s * r, 0, 2 * kPi, p.s * w));
  p.Line(0.5f - r, 0.5f, 0.5f + r, 0.5f, w);
  p.Line(0.5f, 0.5f - r, 0.5f, 0.5f + r, w);
  // Circles through both poles, their centres off to either side.
  const float d = 0.26f, bend = std::sqrt(d * d + r * r), half = std::atan2(r, d);
  // Here bend is about 0.42 and half about 52 degrees, so the arc runs from pole to pole and
  // crosses the equator at 0.76 - 0.42 = 0.34; its twin crosses at 0.66.
  p.Fill(Shape::Arc(p.P(0.5f + d, 0.5f), p.s * bend, kPi - half, kPi + half, p.s * w));
  p.Fill(Shape::Arc(p.P(0.5f - d, 0.5f), p.s * bend, -half, half, p.s * w));
}

void Slash(Pen& p) {
  p.Line(0.2f, 0.2f, 0.8f, 0.8f, 0.09f);
}

}  // namespace

// Draws each table entry on its own canvas and appends the sprites in table order. A new icon
// needs a drawing function and a row here.
void AddIconArt(int ppu, std::vector<SpriteArt>& out) {
  struct Icon {
    const char* name;
    void (*draw)(Pen&);
  };
  const Icon icons[] = {{"icon_play", Play},         {"icon_pause", Pause}, {"icon_restart", Restart},
                        {"icon_hint", Hint},         {"icon_settings", Settings}, {"icon_back", Back},
                        {"icon_sound", Sound},       {"icon_music", Music}, {"icon_notifications", Bell},
                        {"icon_video", Video},       {"icon_shop", Shop},   {"icon_close", Close},
                        {"icon_slash", Slash},       {"icon_plus", Plus},   {"icon_language", Globe}};
  for (const Icon& icon : icons) {
    // A fresh canvas for each icon keeps one icon's cuts away from another's; at ppu 100 it is 80
    // pixels square.
    Canvas c(0.8f, 0.8f, ppu);
    Pen pen{c, static_cast<float>(c.image.Width())};
    icon.draw(pen);
    // The image is moved out, so this comes after all drawing. The size repeats the canvas's world
    // extent and must change with it.
    Emit(out, icon.name, std::move(c), {0.8f, 0.8f});
  }
}

}  // namespace pim::artwork
