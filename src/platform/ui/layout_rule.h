// Lays a rect out as a function of its canvas's size, again whenever that size changes (a window resized, a
// phone turned), so no layout is made once for the screen the game started on.
#pragma once

#include <functional>

#include "platform/base/math.h"
#include "platform/ui/ui_element.h"

namespace pim {

class RectTransform;
struct Layout;

class LayoutRule : public UIElement {
 public:
  // Called with the rect and its canvas's size in canvas units.
  std::function<void(RectTransform&, Vec2 canvasSize)> apply;

  // Portrait (the canvas at least as tall as wide) and landscape places for one rect.
  static LayoutRule* Orient(RectTransform& rect, const Layout& portrait, const Layout& landscape);

  // Applied when enabled and on every walk of the canvas that finds its size changed, before the rect or
  // anything under it is drawn or hit-tested.
  void OnEnable() override;
  void PrepareWalk() override;
  // At once, whatever was applied before.
  void Apply();

 private:
  Vec2 m_AppliedFor{-1, -1};
};

// Whether a canvas of this size gets the landscape layouts.
inline bool IsLandscape(Vec2 canvasSize) { return canvasSize.x > canvasSize.y; }

}  // namespace pim
