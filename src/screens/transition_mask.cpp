// Drawing the cover as three quads between the window's triangle and a far larger one around it.
#include "screens/transition_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pim {
namespace {

void Band(UIDrawContext& ctx, Vec2 centre, float angle, float inner, float outer, Color color) {
  Vec2 in[3], out[3];
  for (int k = 0; k < 3; ++k) {
    const float a = angle + static_cast<float>(k) * 2.0943951f;
    const Vec2 dir{std::cos(a), std::sin(a)};
    in[k] = Apply(ctx.toDraw, centre + dir * inner);
    out[k] = Apply(ctx.toDraw, centre + dir * outer);
  }
  const Vec2 uv[3] = {};
  for (int k = 0; k < 3; ++k) {
    const int n = (k + 1) % 3;
    const Vec2 t1[3] = {in[k], in[n], out[n]};
    const Vec2 t2[3] = {in[k], out[n], out[k]};
    ctx.list.AddTriangle(kNoTexture, t1, uv, color);
    ctx.list.AddTriangle(kNoTexture, t2, uv, color);
  }
}

}  // namespace

float TransitionMask::HalfDiagonal() const {
  const RectTransform* rect = rectTransform();
  if (!rect) return 0;
  const Vec2 size = rect->size();
  return 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
}

float TransitionMask::Radius() const {
  if (!m_Shape) return 0;
  // The triangle's inner circle, half its corner distance, holds the rect's corners past this radius.
  const float uncovering = 2 * (HalfDiagonal() + rimWidth) + 1;
  const float perScale = openScale > 0 ? std::max(radiusPerScale, uncovering / openScale) : radiusPerScale;
  return std::fabs(m_Shape->transform().localScale().x) * perScale;
}

bool TransitionMask::FullyOpen() const {
  if (!rectTransform()) return true;
  return (Radius() - 2 * rimWidth) * 0.5f > HalfDiagonal();
}

void TransitionMask::Draw(UIDrawContext& ctx) {
  if (FullyOpen()) return;
  const float r = Radius();
  const Vec2 centre{ctx.rect.x + ctx.rect.w * 0.5f, ctx.rect.y + ctx.rect.h * 0.5f};
  // Pointing up at rest; the shape's rotation turns the window.
  const float turn = m_Shape ? m_Shape->transform().localEulerAngles().z : 0;
  const float angle = (90 + turn) * 0.017453292f;
  // The outer triangle's inner circle holds the whole rect; a far larger one would lose precision.
  const float halfDiagonal = 0.5f * std::sqrt(ctx.rect.w * ctx.rect.w + ctx.rect.h * ctx.rect.h);
  const float rim = r > 0 ? rimWidth * 2 : 0;  // a triangle's edge moves in by half its corner's move
  const float far = r + rim + 2.5f * halfDiagonal;
  Color cover = color;
  cover.a *= ctx.alpha;
  Band(ctx, centre, angle, r + rim, far, cover);
  if (r > 0) {
    Color bright = edge;
    bright.a *= ctx.alpha;
    Band(ctx, centre, angle, r, r + rim, bright);
  }
}

}  // namespace pim
