// The coins out of their pool, projected by the main camera.
#include "rewards/reward_coin_layer.h"

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "rewards/flyer.h"

namespace pim {

void RewardCoinLayer::OnEnable() { Overlays::Register(this); }
void RewardCoinLayer::OnDisable() { Overlays::Unregister(this); }

void RewardCoinLayer::DrawOverlay(DrawList& list, int screenWidth, int screenHeight) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const CameraView view = camera->ViewFor(screenWidth, screenHeight);
  for (const Flyer* coin : Flyer::Out())
    if (coin->m_Renderer) coin->m_Renderer->AppendTo(list, view);
}

}  // namespace pim
