// Image drawing: plain stretch, nine-slice and fill.
#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace pim {

// The four corners go out as top-left, top-right, bottom-right, bottom-left in the element's y-up
// space, while the uv rect starts at its top because v runs down.
void DrawLocalQuad(UIDrawContext& ctx, TextureId texture, RectF r, RectF uv, Color color) {
  // Nine-slice pieces can be empty: a sprite with no left border makes a column of width 0, which
  // is dropped here.
  if (r.w == 0 || r.h == 0) return;
  Vec2 c[4] = {Apply(ctx.toDraw, {r.x, r.y + r.h}), Apply(ctx.toDraw, {r.x + r.w, r.y + r.h}),
               Apply(ctx.toDraw, {r.x + r.w, r.y}), Apply(ctx.toDraw, {r.x, r.y})};
  // Unrotated quads land on whole pixels, so the pieces of a nine-slice meet without a hairline between them.
  if (ctx.toDraw.b == 0 && ctx.toDraw.c == 0) {
    // Adding a half and flooring sends halves upwards on both sides of zero, 10.5 to 11 and -0.5
    // to 0, so a shared edge rounds the same way for both neighbours.
    for (Vec2& p : c) p = {std::floor(p.x + 0.5f), std::floor(p.y + 0.5f)};
  }
  ctx.list.AddQuad(texture, c, uv, color);
}

// A sprite of 1.5 by 2 world units gives a rect of 150 by 200.
void UIImage::SetNativeSize() {
  if (!sprite || !rectTransform()) return;
  rectTransform()->SetSize(sprite->size * kUIUnitsPerWorldUnit);
}

void UIImage::Draw(UIDrawContext& ctx) {
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  TextureId tex = sprite ? sprite->texture : kNoTexture;
  RectF uv = sprite ? sprite->uv : RectF{0, 0, 1, 1};
  RectF r = ctx.rect;
  if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    // The smaller ratio fits the whole sprite inside: 2 by 1 in a 300 by 300 rect gives k = 150,
    // so 300 by 150, centred with 75 units free above and below.
    float k = std::min(r.w / sprite->size.x, r.h / sprite->size.y);
    float w = sprite->size.x * k, h = sprite->size.y * k;
    r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
  }
  // Without a sprite there are no borders to slice, so this type falls through to one flat quad.
  if (type == Type::Sliced && sprite) {
    DrawSliced(ctx, r, c);
    return;
  }
  if (type == Type::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      // Rect and uv are cut by the same fraction, so the art is uncovered and not squeezed: at
      // 0.25 a 200-unit bar shows 50 units and a quarter of the texture region.
      float w = r.w * f, uw = uv.w * f;
      if (fillFromEnd) {
        r = {r.x + r.w - w, r.y, w, r.h};
        uv = {uv.x + uv.w - uw, uv.y, uw, uv.h};
      } else {
        r.w = w;
        uv.w = uw;
      }
    } else {
      float h = r.h * f, uh = uv.h * f;  // uv v runs down, rect y runs up
      if (fillFromEnd) {
        r = {r.x, r.y + r.h - h, r.w, h};
        uv.h = uh;
      } else {
        r.h = h;
        // The bottom of the rect needs the high end of v: a full region at 0.25 takes v from 0.75
        // to 1.
        uv = {uv.x, uv.y + uv.h - uh, uv.w, uh};
      }
    }
  }
  DrawLocalQuad(ctx, tex, r, uv, c);
}

void UIImage::DrawSliced(UIDrawContext& ctx, RectF r, Color c) const {
  const Sprite& s = *sprite;
  // Local units per sprite pixel: 0.5 world units across 50 pixels makes 1 unit per pixel, before
  // borderScale.
  float ppx = s.pixelWidth > 0 ? s.size.x * kUIUnitsPerWorldUnit / static_cast<float>(s.pixelWidth) * borderScale : borderScale;
  float ppy = s.pixelHeight > 0 ? s.size.y * kUIUnitsPerWorldUnit / static_cast<float>(s.pixelHeight) * borderScale : borderScale;
  // Borders in local units (left, bottom, right, top), shrunk together when the rect is too small.
  float bl = s.border[0] * ppx, bb = s.border[1] * ppy, br = s.border[2] * ppx, bt = s.border[3] * ppy;
  // Borders of 30 and 30 in a rect 40 wide become 20 and 20, leaving nothing for the middle
  // column; unshrunk they would overlap.
  if (bl + br > r.w && bl + br > 0) {
    float k = r.w / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > r.h && bb + bt > 0) {
    float k = r.h / (bb + bt);
    bb *= k;
    bt *= k;
  }
  // Border fractions of the texture region.
  float pw = s.pixelWidth > 0 ? static_cast<float>(s.pixelWidth) : 1, ph = s.pixelHeight > 0 ? static_cast<float>(s.pixelHeight) : 1;
  // These use the unscaled border pixels, so borderScale and the shrinking change how large a
  // border is drawn, not which part of the texture it shows.
  float ul = s.border[0] / pw * s.uv.w, ur = s.border[2] / pw * s.uv.w;
  float vt = s.border[3] / ph * s.uv.h, vb = s.border[1] / ph * s.uv.h;
  const float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
  const float ys[4] = {r.y + r.h, r.y + r.h - bt, r.y + bb, r.y};  // top to bottom
  const float us[4] = {s.uv.x, s.uv.x + ul, s.uv.x + s.uv.w - ur, s.uv.x + s.uv.w};
  const float vs[4] = {s.uv.y, s.uv.y + vt, s.uv.y + s.uv.h - vb, s.uv.y + s.uv.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // ys falls from top to bottom, so row + 1 is the lower edge and the height comes out
      // positive.
      RectF q{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
      RectF uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      DrawLocalQuad(ctx, s.texture, q, uv, c);
    }
  }
}

}  // namespace pim
