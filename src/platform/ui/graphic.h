// Base of everything a canvas draws: a colour, a tint owned by controls, and whether it catches the pointer.
#pragma once

#include <algorithm>

#include "platform/base/math.h"
#include "platform/ui/ui_element.h"

namespace pim {

class Graphic : public UIElement {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // The least tap area each way, in its local units: a drawing smaller than a finger takes the taps around
  // it too, at whatever size its layout gives it now (a turned screen may lay it out smaller). 0: as drawn.
  Vec2 minTapSize;
  // Multiplies color; buttons write it for their pressed and disabled looks.
  Color tint = Color::White();

  bool IsRaycastTarget() const override { return raycastTarget; }
  RectF RaycastRect(const RectF& rect) const override {
    const float padX = std::max(0.0f, (minTapSize.x - rect.w) / 2), padY = std::max(0.0f, (minTapSize.y - rect.h) / 2);
    return {rect.x - padX, rect.y - padY, rect.w + 2 * padX, rect.h + 2 * padY};
  }
  void SetAlpha(float alpha) { color.a = alpha; }

 protected:
  Color DrawColor(const UIDrawContext& ctx) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * ctx.alpha};
  }
};

}  // namespace pim
