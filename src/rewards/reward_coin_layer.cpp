// The coins out of their pool, projected by the main camera.
#include "rewards/reward_coin_layer.h"

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "rewards/flyer.h"
#include "screens/ui_manager.h"
#include "screens/ui_panel.h"

namespace pim {

void RewardCoinLayer::OnEnable() { Overlays::Register(this); }
void RewardCoinLayer::OnDisable() { Overlays::Unregister(this); }

void RewardCoinLayer::Update() {
  if (!m_CoinBar) return;
  const bool flying = Flyer::InFlight() > 0;
  if (flying && !m_CoinBar->IsShowing()) {
    m_CoinBar->Show();
    m_CoinBar->Refresh();
    m_ShowingCounter = true;
  } else if (!flying && m_ShowingCounter) {
    m_ShowingCounter = false;
    // Only the main menu keeps the counter hidden; a change of screen meanwhile may have shown it for good.
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->screen() == ScreenState::MainMenu && !ui->ChangePending()) m_CoinBar->Hide();
  }
}

void RewardCoinLayer::DrawOverlay(DrawList& list, int screenWidth, int screenHeight) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const CameraView view = camera->ViewFor(screenWidth, screenHeight);
  for (const Flyer* coin : Flyer::Out())
    if (coin->m_Renderer) coin->m_Renderer->AppendTo(list, view);
}

}  // namespace pim
