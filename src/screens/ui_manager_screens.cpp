// The screen operations: to the packs, a pack's levels, a level and the next one, pause, and back.
#include "screens/ui_manager.h"

#include <string>

#include "platform/base/log.h"
#include "progress/player_profile.h"
#include "puzzle/game_manager.h"
#include "rules/level_address.h"
#include "screens/screen_flow_util.h"
#include "screens/ui_panel_pause.h"

namespace pim {

using namespace screen_flow;

void UIManager::OnPlay() { RequestChange({SwapKind::ToPackageSelect}); }

void UIManager::OnBackPackageSelect() { RequestChange({SwapKind::ToMainMenu}); }

void UIManager::OnPackageSelect(int group, int id) {
  if (!InCatalogue(group, id)) {
    Log::Error("UIManager: no pack " + std::to_string(id) + " in group " + std::to_string(group));
    return;
  }
  PlayerProfile* profile = PlayerProfile::Instance();
  if (group != 0) {
    if (profile && !profile->IsPremiumPackUnlocked(id)) {
      ShowUnlockPopup(id);
      return;
    }
  } else if (profile && !profile->IsClassicPackUnlocked(id)) {
    ShowUnlockClassicPopup(id);
    return;
  }
  RequestChange({SwapKind::ToLevelSelect, group, id});
}

void UIManager::OnBackLevelSelect() { RequestChange({SwapKind::BackToPackageSelect}); }

void UIManager::OnPlay(int group, int package, int id, bool showTut) {
  if (!InCatalogue(group, package) || id < 0 || id > kLastLevel) {
    Log::Error("UIManager: no level " + LevelAddress{group, package, id}.ToString() + " in the catalogue");
    return;
  }
  RequestChange({SwapKind::ToPlay, group, package, id, showTut});
}

void UIManager::OnNextLevel() {
  GameManager* game = GameManager::Instance();
  if (!game || m_Screen != ScreenState::Ingame || ChangePending()) return;
  // After a pack's last level there is no next one in it: the pack is complete.
  if (game->level() >= kLastLevel) {
    OnPackageComplete(game->wonForTheFirstTime());
    return;
  }
  HidePanel(m_LevelResult);
  CloseLeftoverPopups();
  game->ReleaseLevel();
  if (game->LoadNextLevel()) {
    m_ResultArmed = true;
    m_ResultWaiting = false;
    return;
  }
  RequestChange({SwapKind::BackToLevelSelect});
}

void UIManager::OnPackageComplete(bool isNew) {
  if (m_Screen != ScreenState::Ingame) return;
  RequestChange({SwapKind::PackageComplete, 0, 0, 0, isNew});
}

void UIManager::OnIngamePause() {
  // From the board filling up until the next level the level is over: there is nothing to pause.
  GameManager* game = GameManager::Instance();
  if (m_Screen != ScreenState::Ingame || ChangePending() || !game || !game->levelLoaded() || game->completing()) return;
  if (Present(m_PauseMenu, "pause panel")) SetActive(m_PauseMenu, true);
}

void UIManager::OnBackToLevelSelect() {
  if (m_Screen != ScreenState::Ingame) return;
  RequestChange({SwapKind::BackToLevelSelect});
}

}  // namespace pim
