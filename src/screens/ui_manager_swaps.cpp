// The masked changes of screen: the mask closes, the swaps asked for run unseen, the mask opens again.
#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "puzzle/game_manager.h"
#include "screens/screen_flow_util.h"
#include "screens/ui_level_select.h"
#include "screens/ui_main_menu.h"
#include "screens/ui_manager.h"
#include "screens/ui_package_select.h"
#include "screens/ui_panel.h"
#include "screens/ui_panel_pause.h"
#include "screens/ui_tutorial.h"

namespace pim {

using namespace screen_flow;

// Queues changes of screen and runs them while the mask hides the view. A request is stored, touch
// is blocked, and FadeIn starts unless the mask is already closing or swaps are running; in those
// cases the request joins the current batch. OnMaskClosed then passes each queued entry to
// RunSwap, empties the queue and reopens the mask with FadeOut. RunSwap activates and hides the
// panels and sets m_Screen, which the other operations check before acting. A request that finds
// kMaxSwaps entries queued is logged and dropped. StartInLevel goes around the queue and the mask.
void UIManager::RequestChange(const Swap& swap) {
  if (m_SwapCount == kMaxSwaps) {
    Log::Error("UIManager: too many screen changes at once; one is dropped");
    return;
  }
  m_Swaps[static_cast<std::size_t>(m_SwapCount++)] = swap;
  SetActive(m_PanelBlockTouch, true);
  if (!m_Closing && !m_Swapping) FadeIn();
}

void UIManager::FadeIn() {
  m_Closing = true;
  // With no mask to animate, the swaps run at once, inside the RequestChange call that led here.
  if (!Present(m_Mask, "transition mask")) {
    OnMaskClosed();
    return;
  }
  // A change asked for while the mask reopens closes it again from where it is.
  Tweens::Kill(m_Mask);
  Tweens::Rotate(m_Mask, {0, 0, -90}, kMaskSeconds).SetEase(Ease::OutSine);
  // Only this tween carries the callback. The rotation lasts equally long, so a second callback
  // there would run OnMaskClosed twice.
  Tweens::Scale(m_Mask, {0, 0, 0}, kMaskSeconds).SetEase(Ease::OutSine).OnComplete([this] { OnMaskClosed(); });
}

void UIManager::FadeOut() {
  if (!m_Mask) return;
  Tweens::Kill(m_Mask);
  m_Mask->transform().SetLocalScale({0, 0, 1});
  Tweens::Rotate(m_Mask, {0, 0, 0}, kMaskSeconds).SetEase(Ease::OutSine).SetDelay(kMaskReopenDelay);
  // Shares the rotation's delay, so the mask stays shut for kMaskReopenDelay and then turns and
  // grows together.
  Tweens::Scale(m_Mask, {kMaskOpenScale, kMaskOpenScale, 1}, kMaskSeconds).SetEase(Ease::OutSine).SetDelay(kMaskReopenDelay);
}

void UIManager::OnMaskClosed() {
  m_Closing = false;
  // Swaps run in the order they were asked for; one asked for by a swap runs behind them, still unseen.
  m_Swapping = true;
  // The count is read again on each pass, which is how a swap appended by RunSwap gets its turn.
  // Slots are given back only after the loop, so swaps already run still count towards kMaxSwaps.
  // RunSwap receives a copy, not the slot itself.
  for (int i = 0; i < m_SwapCount; ++i) RunSwap(Swap(m_Swaps[static_cast<std::size_t>(i)]));
  m_SwapCount = 0;
  // Cleared before the steps below, so a change requested by any of them starts a new FadeIn
  // instead of waiting in a queue nobody is running.
  m_Swapping = false;
  FadeOut();
  SetActive(m_PanelBlockTouch, false);
  if (m_TutorialAfterChange) {
    // Cleared before the popup opens, so one request shows the tutorial once.
    m_TutorialAfterChange = false;
    if (Present(m_Tutorial, "tutorial popup")) SetActive(m_Tutorial, true);
  }
  m_Popups.ChangeEnded();
}

void UIManager::RunSwap(const Swap& s) {
  GameManager* game = GameManager::Instance();
  switch (s.kind) {
    case SwapKind::ToPackageSelect:
      SetActive(m_MainMenu, false);
      SetActive(m_PackageSelect, true);
      ShowPanel(m_StarBar, "star counter", true);
      ShowPanel(m_CoinBar, "coin counter", true);
      m_Screen = ScreenState::PackageSelect;
      break;
    case SwapKind::ToMainMenu:
      SetActive(m_MainMenu, true);
      SetActive(m_PackageSelect, false);
      HidePanel(m_StarBar);
      HidePanel(m_CoinBar);
      m_Screen = ScreenState::MainMenu;
      break;
    case SwapKind::ToLevelSelect:
      SetActive(m_PackageSelect, false);
      // The pack is set before activation, so the screen already knows its pack when it is
      // enabled.
      if (m_LevelSelect) m_LevelSelect->SetPackage(s.group, s.pack);
      SetActive(m_LevelSelect, true);
      HidePanel(m_StarBar);
      m_Screen = ScreenState::LevelSelect;
      break;
    case SwapKind::BackToPackageSelect:
      SetActive(m_LevelSelect, false);
      SetActive(m_PackageSelect, true);
      // Only the star counter returns here, because ToLevelSelect hid that one and left the coin
      // counter alone.
      ShowPanel(m_StarBar, "star counter", true);
      m_Screen = ScreenState::PackageSelect;
      break;
    case SwapKind::ToPlay:
      SetActive(m_LevelSelect, false);
      EnterPlay(s.group, s.pack, s.level);
      // EnterPlay may have fallen back to level selection; the tutorial is wanted only if play
      // really began.
      if (s.flag && m_Screen == ScreenState::Ingame) m_TutorialAfterChange = true;
      break;
    case SwapKind::PackageComplete:
      HidePanel(m_Ingame);
      HidePanel(m_LevelResult);
      if (game) game->ClearToBack();
      // Disarmed along with the level, so a late ShowResult returns without opening anything.
      m_ResultArmed = false;
      m_ResultWaiting = false;
      SetActive(m_PackageSelect, true);
      if (m_PackageSelect) m_PackageSelect->Refresh();
      ShowPanel(m_StarBar, "star counter", true);
      if (s.flag && m_PackageSelect) m_PackageSelect->ShowCup();
      m_Screen = ScreenState::PackageSelect;
      break;
    case SwapKind::BackToLevelSelect:
      SetActive(m_PauseMenu, false);
      HidePanel(m_Ingame);
      SetActive(m_LevelSelect, true);
      // The group and pack are read from the game before ClearToBack clears the level.
      if (m_LevelSelect && game) m_LevelSelect->SetPackage(game->group(), game->pack());
      if (game) game->ClearToBack();
      m_ResultArmed = false;
      m_ResultWaiting = false;
      m_Screen = ScreenState::LevelSelect;
      break;
  }
}

// Shows the HUD and loads the level; a level without a readable record leads back to its pack's levels.
void UIManager::EnterPlay(int group, int pack, int level) {
  GameManager* game = GameManager::Instance();
  ShowPanel(m_Ingame, "in-game HUD");
  if (game) game->PrepareToPlay();
  if (game && game->LoadLevel(group, pack, level)) {
    m_ResultArmed = true;
    m_ResultWaiting = false;
    m_Screen = ScreenState::Ingame;
    return;
  }
  if (game) game->ClearToBack();
  HidePanel(m_Ingame);
  SetActive(m_LevelSelect, true);
  if (m_LevelSelect) m_LevelSelect->SetPackage(group, pack);
  // m_Screen is how callers learn the outcome, since EnterPlay returns nothing: ToPlay and
  // StartInLevel both test it for Ingame.
  m_Screen = ScreenState::LevelSelect;
}

// --levels G-P-L: straight into the level, no mask; the flow around it is the normal one.
void UIManager::StartInLevel(const LevelAddress& at) {
  if (!InCatalogue(at.group, at.pack) || at.level < 0 || at.level > kLastLevel) {
    Log::Error("UIManager: no level " + at.ToString() + " in the catalogue");
    return;
  }
  SetActive(m_MainMenu, false);
  ShowPanel(m_CoinBar, "coin counter", true);
  EnterPlay(at.group, at.pack, at.level);
  // The fallback in EnterPlay ends on level selection; a start that fails goes to the main menu
  // instead, with the coin counter hidden again.
  if (m_Screen != ScreenState::Ingame) {
    SetActive(m_LevelSelect, false);
    SetActive(m_MainMenu, true);
    HidePanel(m_CoinBar);
    m_Screen = ScreenState::MainMenu;
  }
}

}  // namespace pim
