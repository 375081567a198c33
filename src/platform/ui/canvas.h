// The root of a UI tree: sizes itself to the screen, draws its subtree on top of the world and hit-tests it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/overlay.h"

namespace pim {

class GameObject;
class RectTransform;

// Needs a RectTransform on the same object; a CanvasScaler there sets the reference units. Canvases are not
// nested: a canvas inside another canvas's tree draws only as its own root.
class Canvas : public Component, public OverlayDrawer {
 public:
  int sortingOrder = 0;  // higher canvases draw later and are hit first
  bool raycasts = true;

  int OverlayOrder() const override { return sortingOrder; }
  void DrawOverlay(DrawList& list, int screenWidth, int screenHeight) override;

  // Screen pixels per canvas unit, for the current screen or a given one.
  float ScaleFactor() const;
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
  // The canvas rect in canvas units (the screen divided by the scale factor).
  Vec2 size() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

  // Brings the tree's layout groups up to date, as drawing or hit-testing it would (for readers of rects
  // between frames that drew nothing, such as a headless state report).
  void UpdateLayout() const;

  // The topmost raycast target under a screen point (pixels, origin bottom left), or null.
  GameObject* Raycast(Vec2 screen) const;

  // Enabled canvases, lowest order first.
  static const std::vector<Canvas*>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* m_Root = nullptr;
};

}  // namespace pim
