// Appending geometry to the frame's draw list.
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cstring>

namespace pim {
namespace {

// Collects quads and triangles into shared vertex and index arrays, with commands that each cover
// a run of indices. Both Add methods drop geometry of zero alpha, ask CommandFor for the command
// to extend, then append and raise its count. The clip on top of the stack is copied into the
// command, so later pushes and pops don't affect geometry already added.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void DrawList::Clear() {
  m_Vertices.clear();
  m_Indices.clear();
  m_Commands.clear();
  m_ClipStack.clear();
}

DrawVertex DrawList::Vertex(Vec2 p, float u, float v, Color c) {
  return {p.x, p.y, u, v, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

DrawCommand& DrawList::CommandFor(TextureId texture) {
  bool clipped = !m_ClipStack.empty();
  RectF clip = clipped ? m_ClipStack.back() : RectF{};
  if (!m_Commands.empty()) {
    DrawCommand& last = m_Commands.back();
    bool sameClip = last.clipped == clipped &&
                    (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y && last.clip.w == clip.w &&
                                  last.clip.h == clip.h));
    // Only the last command may grow: its indices end where new ones are appended, and joining an
    // earlier one would change the drawing order.
    if (last.texture == texture && sameClip) return last;
  }
  m_Commands.push_back({texture, clipped, clip, static_cast<int>(m_Indices.size()), 0});
  return m_Commands.back();
}

// Geometry whose alpha rounds to nothing draws nothing: leaving it out keeps a faded-out quad from making an
// unchanged picture look new.
void DrawList::AddQuad(TextureId texture, const Vec2 corners[4], RectF uv, Color color) {
  // Tested after rounding: alpha 0.001 gives 0.255 + 0.5, which truncates to 0, while 0.002 gives
  // 1 and is drawn.
  if (Channel(color.a) == 0) return;
  DrawCommand& cmd = CommandFor(texture);
  int base = static_cast<int>(m_Vertices.size());
  m_Vertices.push_back(Vertex(corners[0], uv.x, uv.y, color));
  m_Vertices.push_back(Vertex(corners[1], uv.x + uv.w, uv.y, color));
  m_Vertices.push_back(Vertex(corners[2], uv.x + uv.w, uv.y + uv.h, color));
  m_Vertices.push_back(Vertex(corners[3], uv.x, uv.y + uv.h, color));
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  for (int i : quad) m_Indices.push_back(base + i);
  cmd.indexCount += 6;
}

void DrawList::AddTriangle(TextureId texture, const Vec2 p[3], const Vec2 uv[3], Color color) {
  if (Channel(color.a) == 0) return;
  DrawCommand& cmd = CommandFor(texture);
  int base = static_cast<int>(m_Vertices.size());
  for (int i = 0; i < 3; ++i) {
    m_Vertices.push_back(Vertex(p[i], uv[i].x, uv[i].y, color));
    m_Indices.push_back(base + i);
  }
  cmd.indexCount += 3;
}

void DrawList::PushClip(RectF clip) {
  if (!m_ClipStack.empty()) {
    const RectF& o = m_ClipStack.back();
    // Nested clips intersect: {80, 50, 40, 40} inside {0, 0, 100, 100} spans x 80 to 100 and y 50
    // to 90, giving {80, 50, 20, 40}. Clips that don't overlap get a zero size, not a negative
    // one, and are still pushed so that each PopClip has its match.
    float x0 = std::max(o.x, clip.x), y0 = std::max(o.y, clip.y);
    float x1 = std::min(o.x + o.w, clip.x + clip.w), y1 = std::min(o.y + o.h, clip.y + clip.h);
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  m_ClipStack.push_back(clip);
}

void DrawList::PopClip() {
  if (!m_ClipStack.empty()) m_ClipStack.pop_back();
}

bool DrawList::SameAs(const DrawList& other) const {
  static_assert(sizeof(DrawVertex) == 4 * sizeof(float) + 4, "vertices hold no padding, so bytes compare them");
  const auto sameBytes = [](const auto& a, const auto& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
  };
  // Vertices compare by bits, so 0.0 and -0.0 count as different.
  return m_Commands == other.m_Commands && sameBytes(m_Indices, other.m_Indices) && sameBytes(m_Vertices, other.m_Vertices);
}

}  // namespace pim
