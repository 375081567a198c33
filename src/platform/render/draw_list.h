// Batched 2D geometry for one frame, in screen pixels (origin top left, y down), grouped by texture and clip.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace pim {

using TextureId = int;  // an entry of the TextureStore; kNoTexture draws flat colour
inline constexpr TextureId kNoTexture = -1;

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct DrawVertex {
  float x, y;  // screen pixels
  float u, v;
  std::uint8_t r, g, b, a;
};

struct DrawCommand {
  TextureId texture = kNoTexture;
  bool clipped = false;
  RectF clip;
  int firstIndex = 0;
  int indexCount = 0;

  bool operator==(const DrawCommand& o) const {
    return texture == o.texture && clipped == o.clipped && firstIndex == o.firstIndex && indexCount == o.indexCount &&
           (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h));
  }
};

class DrawList {
 public:
  void Clear();
  // Corners in order top-left, top-right, bottom-right, bottom-left; uv is the texture region (0..1).
  void AddQuad(TextureId texture, const Vec2 corners[4], RectF uv, Color color);
  void AddTriangle(TextureId texture, const Vec2 p[3], const Vec2 uv[3], Color color);
  void PushClip(RectF clip);
  void PopClip();

  const std::vector<DrawVertex>& vertices() const { return m_Vertices; }
  const std::vector<int>& indices() const { return m_Indices; }
  const std::vector<DrawCommand>& commands() const { return m_Commands; }

  // The same geometry, colours, textures and clips, in the same order: the same picture.
  bool SameAs(const DrawList& other) const;

 private:
  DrawCommand& CommandFor(TextureId texture);
  static DrawVertex Vertex(Vec2 p, float u, float v, Color c);

  std::vector<DrawVertex> m_Vertices;
  std::vector<int> m_Indices;
  std::vector<DrawCommand> m_Commands;
  std::vector<RectF> m_ClipStack;
};

}  // namespace pim
