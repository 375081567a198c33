// Base of everything a canvas draws: a colour, a tint owned by controls, and whether it catches the pointer.
#pragma once

#include "platform/base/math.h"
#include "platform/ui/ui_element.h"

namespace pim {

class Graphic : public UIElement {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Taps this far outside the rect, each side, in its local units, still count: a drawing smaller than a
  // finger keeps a tap area of a finger's size.
  Vec2 raycastPadding;
  // Multiplies color; buttons write it for their pressed and disabled looks.
  Color tint = Color::White();

  bool IsRaycastTarget() const override { return raycastTarget; }
  RectF RaycastRect(const RectF& rect) const override {
    return {rect.x - raycastPadding.x, rect.y - raycastPadding.y, rect.w + 2 * raycastPadding.x, rect.h + 2 * raycastPadding.y};
  }
  void SetAlpha(float alpha) { color.a = alpha; }

 protected:
  Color DrawColor(const UIDrawContext& ctx) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * ctx.alpha};
  }
};

}  // namespace pim
