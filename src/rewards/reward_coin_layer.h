// Draws the reward coins above every canvas, so they fly over the panels that paid them into the counter.
#pragma once

#include "platform/core/component.h"
#include "platform/render/overlay.h"

namespace pim {

// Coins live in the world (their flights are in world units) but must show over the UI, which draws after
// the world; their own renderers stay switched off and this layer draws them instead.
class RewardCoinLayer : public Component, public OverlayDrawer {
 public:
  static constexpr int kOverlayOrder = 5000;  // above the game's canvases, below test ads

  int OverlayOrder() const override { return kOverlayOrder; }
  void DrawOverlay(DrawList& list, int screenWidth, int screenHeight) override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pim
