// Draws the reward coins above every canvas, so they fly over the panels that paid them into the counter.
#pragma once

#include "platform/core/component.h"
#include "platform/render/overlay.h"

namespace pim {

class UIPanel;

// Coins live in the world (their flights are in world units) but must show over the UI, which draws after
// the world; their own renderers stay switched off and this layer draws them instead.
class RewardCoinLayer : public Component, public OverlayDrawer {
 public:
  static constexpr int kOverlayOrder = 5000;  // above the game's canvases, below test ads

  // The counter the coins fly into. Where the screen keeps it hidden (the main menu, under the daily reward
  // or the free coins), it shows while coins are in the air, so the player sees them land and count, and
  // hides again after the last one.
  UIPanel* m_CoinBar = nullptr;

  int OverlayOrder() const override { return kOverlayOrder; }
  void DrawOverlay(DrawList& list, int screenWidth, int screenHeight) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool m_ShowingCounter = false;  // this layer showed the counter, and hides it again
};

}  // namespace pim
