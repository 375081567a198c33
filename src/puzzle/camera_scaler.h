// Fits the camera's view to the game's canvas on every screen shape, at start and whenever the screen
// changes size: a hundred canvas units to a world unit, so the play area and the UI over it keep one scale
// whichever way the screen is turned.
#pragma once

#include "platform/core/component.h"

namespace pim {

class CanvasScaler;

class CameraScaler : public Component {
 public:
  // The canvas whose units the world follows; none follows the rule the game's canvases use.
  CanvasScaler* m_Canvas = nullptr;

  // Before the play area and the screens hear of a new size, as they measure the world through the camera.
  int ExecutionOrder() const override { return -100; }
  void Awake() override;
  void OnScreenResize(int width, int height) override { Fit(width, height); }
  // The fitting itself, for a screen of that many pixels.
  void Fit(int screenWidth, int screenHeight);
};

}  // namespace pim
