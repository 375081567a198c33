// What follows a win: every fourth level's mystery box while a video is ready, else the level's result.
#include "screens/ui_manager.h"

#include "puzzle/game_manager.h"
#include "screens/screen_flow_util.h"
#include "screens/ui_panel.h"
#include "services/ads_manager.h"

namespace pim {

using namespace screen_flow;

void UIManager::ShowResult() {
  // A result that arrives after the player left the level, or a second one for the same level, is dropped.
  if (!m_ResultArmed || m_Screen != ScreenState::Ingame || ChangePending()) return;
  // Never over another popup (a free-coins panel opened as the board filled): it waits for them to close.
  if (!m_Popups.open().empty()) {
    m_ResultWaiting = true;
    return;
  }
  m_ResultArmed = false;
  GameManager* game = GameManager::Instance();
  const int level = game ? game->level() : 0;
  if ((level + 1) % 4 == 0 && RewardAdReady() && m_MysteryBox) {
    ShowMysteryBox();
    return;
  }
  ShowLevelResult();
}

void UIManager::ShowMysteryBox() { ShowPanel(m_MysteryBox, "mystery box"); }

bool UIManager::RewardAdReady() const {
  const AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsRewardAdReady();
}

void UIManager::ShowLevelResult() {
  if (m_LevelResult) {
    m_LevelResult->Refresh();
    m_LevelResult->Show();
    return;
  }
  // Without a result panel the game goes on as its Next button would.
  Present(m_LevelResult, "level result panel");
  GameManager* game = GameManager::Instance();
  if (game && game->level() >= kLastLevel) OnPackageComplete(game->wonForTheFirstTime());
  else OnNextLevel();
}

}  // namespace pim
