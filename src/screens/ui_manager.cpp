// Screen changes behind the mask, the result after a win, popups, banner space and the first launch.
#include "screens/ui_manager.h"

#include <algorithm>
#include <string>

#include "infra/event_manager.h"
#include "infra/yielders.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/flow/coroutine_scheduler.h"
#include "platform/flow/time.h"
#include "platform/io/application.h"
#include "platform/io/log.h"
#include "platform/io/settings_store.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "puzzle/game_manager.h"
#include "puzzle/pack_catalogue.h"
#include "screens/ui_level_select.h"
#include "screens/ui_main_menu.h"
#include "screens/ui_package_select.h"
#include "screens/ui_panel.h"
#include "screens/ui_panel_pause.h"
#include "screens/ui_popup.h"
#include "screens/ui_rate.h"
#include "screens/ui_tutorial.h"
#include "screens/ui_unlock.h"
#include "services/ads_manager.h"

namespace pim {
namespace {

constexpr int kLastLevel = kLevelsPerPack - 1;

void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void SetActive(Component* component, bool on) {
  if (component) component->gameObject().SetActive(on);
}

void HidePanel(UIPanel* panel) {
  if (panel) panel->Hide();
}

bool InCatalogue(int group, int pack) {
  if (group == 0) return pack >= 0 && pack < static_cast<int>(kBasicPackages.size());
  if (group == 1) return pack >= 0 && pack < static_cast<int>(kPremiumPackages.size());
  return false;
}

}  // namespace

// A panel another part of the game provides; without it the flow goes on, and the fault is logged once.
bool UIManager::Present(const void* panel, const char* what) {
  if (panel) return true;
  if (std::find(m_Missing.begin(), m_Missing.end(), what) == m_Missing.end()) {
    m_Missing.push_back(what);
    Log::Error(std::string("UIManager: the scene has no ") + what);
  }
  return false;
}

void UIManager::ShowPanel(UIPanel* panel, const char* what, bool refresh) {
  if (!Present(panel, what)) return;
  panel->Show();
  if (refresh) panel->Refresh();
}

// The ad front may report its banner before this start hook runs, so the first guess is made on creation.
void UIManager::Awake() { m_BannerHeight = static_cast<float>(Screen::height()) / 10.0f; }

void UIManager::Start() {
  EventManager::StartListening("ShowAdLoading", [this] { ShowAdLoading(); });
  EventManager::StartListening("InterstitialAdClosed", [this] { HideAdLoading(); });
  if (GameManager* game = GameManager::Instance()) game->listeners().Subscribe(this, PlayListenerOrder::Result);
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetClassicPackUnlocked(0);
  m_OpenPopups.reserve(16);

  if (m_StartLevel) {
    StartInLevel(*m_StartLevel);
    return;
  }
  SettingsStore& store = Settings::Store();
  if (store.GetInt(kFirstOpenKey, 0) == 0) {
    store.SetInt(kFirstOpenKey, 1);
    OnPlay();
    OnPackageSelect(0, 0);
    OnPlay(0, 0, 0, true);
  }
}

void UIManager::Update() {
  if (!m_DevMode || !Input::GetKeyDown(Key::Space)) return;
  // One press starts a walk and the next stops it; a walk stays inside the pack it started in.
  CoroutineScheduler* sequences = CoroutineScheduler::Current();
  if (sequences && sequences->IsRunning(m_LevelWalk)) {
    StopCoroutine(m_LevelWalk);
    return;
  }
  if (m_Screen == ScreenState::Ingame) m_LevelWalk = StartCoroutine(coLoopLevel());
}

// ---- Masked changes ----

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
  if (!Present(m_Mask, "transition mask")) {
    OnMaskClosed();
    return;
  }
  // A change asked for while the mask reopens closes it again from where it is.
  Tweens::Kill(m_Mask);
  Tweens::Rotate(m_Mask, {0, 0, -90}, kMaskSeconds).SetEase(Ease::OutSine);
  Tweens::Scale(m_Mask, {0, 0, 0}, kMaskSeconds).SetEase(Ease::OutSine).OnComplete([this] { OnMaskClosed(); });
}

void UIManager::FadeOut() {
  if (!m_Mask) return;
  Tweens::Kill(m_Mask);
  m_Mask->transform().SetLocalScale({0, 0, 1});
  Tweens::Rotate(m_Mask, {0, 0, 0}, kMaskSeconds).SetEase(Ease::OutSine).SetDelay(kMaskReopenDelay);
  Tweens::Scale(m_Mask, {kMaskOpenScale, kMaskOpenScale, 1}, kMaskSeconds).SetEase(Ease::OutSine).SetDelay(kMaskReopenDelay);
}

void UIManager::OnMaskClosed() {
  m_Closing = false;
  // Swaps run in the order they were asked for; one asked for by a swap runs behind them, still unseen.
  m_Swapping = true;
  for (int i = 0; i < m_SwapCount; ++i) RunSwap(Swap(m_Swaps[static_cast<std::size_t>(i)]));
  m_SwapCount = 0;
  m_Swapping = false;
  FadeOut();
  SetActive(m_PanelBlockTouch, false);
  if (m_TutorialAfterChange) {
    m_TutorialAfterChange = false;
    if (Present(m_Tutorial, "tutorial popup")) SetActive(m_Tutorial, true);
  }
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
      if (m_LevelSelect) m_LevelSelect->SetPackage(s.group, s.pack);
      SetActive(m_LevelSelect, true);
      HidePanel(m_StarBar);
      m_Screen = ScreenState::LevelSelect;
      break;
    case SwapKind::BackToPackageSelect:
      SetActive(m_LevelSelect, false);
      SetActive(m_PackageSelect, true);
      ShowPanel(m_StarBar, "star counter", true);
      m_Screen = ScreenState::PackageSelect;
      break;
    case SwapKind::ToPlay:
      SetActive(m_LevelSelect, false);
      EnterPlay(s.group, s.pack, s.level);
      if (s.flag && m_Screen == ScreenState::Ingame) m_TutorialAfterChange = true;
      break;
    case SwapKind::PackageComplete:
      HidePanel(m_Ingame);
      HidePanel(m_LevelResult);
      if (game) game->ClearToBack();
      m_ResultArmed = false;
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
      if (m_LevelSelect && game) m_LevelSelect->SetPackage(game->m_Group, game->m_Pack);
      if (game) game->ClearToBack();
      m_ResultArmed = false;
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
    m_Screen = ScreenState::Ingame;
    return;
  }
  if (game) game->ClearToBack();
  HidePanel(m_Ingame);
  SetActive(m_LevelSelect, true);
  if (m_LevelSelect) m_LevelSelect->SetPackage(group, pack);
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
  if (m_Screen != ScreenState::Ingame) {
    SetActive(m_LevelSelect, false);
    SetActive(m_MainMenu, true);
    HidePanel(m_CoinBar);
    m_Screen = ScreenState::MainMenu;
  }
}

// ---- Screen operations ----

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

void UIManager::ShowResult() {
  // A result that arrives after the player left the level, or a second one for the same level, is dropped.
  if (!m_ResultArmed || m_Screen != ScreenState::Ingame || ChangePending()) return;
  m_ResultArmed = false;
  GameManager* game = GameManager::Instance();
  const int level = game ? game->m_Level : 0;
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
  if (game && game->m_Level >= kLastLevel) OnPackageComplete(game->newLevel);
  else OnNextLevel();
}

void UIManager::OnNextLevel() {
  GameManager* game = GameManager::Instance();
  if (!game || m_Screen != ScreenState::Ingame || ChangePending()) return;
  // After a pack's last level there is no next one in it: the pack is complete.
  if (game->m_Level >= kLastLevel) {
    OnPackageComplete(game->newLevel);
    return;
  }
  HidePanel(m_LevelResult);
  game->ReleaseLevel();
  if (game->LoadNextLevel()) {
    m_ResultArmed = true;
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

// ---- Popups ----

void UIManager::ShowShop() { ShowPanel(m_Store, "free-coins panel"); }

void UIManager::ShowSetting() {
  if (Present(m_SettingMenu, "settings panel")) SetActive(m_SettingMenu, true);
}

void UIManager::ShowRatePopup() {
  if (Present(m_Rate, "rate popup")) SetActive(m_Rate, true);
}

void UIManager::ShowDailyGift() { ShowPanel(m_DailyGift, "daily reward popup"); }

void UIManager::ShowUnlockPopup(int id) {
  if (!Present(m_Unlock, "premium unlock popup")) return;
  SetActive(m_Unlock, true);
  if (!m_Unlock->SetPackID(id)) SetActive(m_Unlock, false);
}

void UIManager::ShowUnlockClassicPopup(int id) {
  if (!Present(m_UnlockClassic, "classic unlock popup")) return;
  SetActive(m_UnlockClassic, true);
  if (!m_UnlockClassic->SetPackID(id)) SetActive(m_UnlockClassic, false);
}

void UIManager::ShowExitPopup() {
  if (Present(m_ExitPopup, "exit popup")) SetActive(m_ExitPopup, true);
}

void UIManager::OnExit() { Application::Quit(); }

void UIManager::ShowHintTuto() { StartCoroutine(CoShowHintTuto()); }

Coroutine UIManager::CoShowHintTuto() {
  for (int i = 0; i < 3; ++i) {
    co_await Yielders::Get(0.25f);
    if (GameManager* game = GameManager::Instance()) game->OnHint();
  }
}

// ---- Banner space and the loading cover ----

void UIManager::SetBannerSize(float bannerSize) {
  m_BannerHeight = bannerSize + static_cast<float>(Screen::height()) / 20.0f;
  if (m_AnchorBottom) m_AnchorBottom->anchoredPosition = {0, BannerSpace()};
  EventManager::TriggerEvent("BannerSizeUpdated");
}

float UIManager::BannerSpace() const {
  const RectTransform* root = GetComponent<RectTransform>();
  const float rootHeight = root ? root->rect().h : 0;
  const float screenHeight = static_cast<float>(std::max(1, Screen::height()));
  return m_BannerHeight / screenHeight * rootHeight + 10;
}

void UIManager::ShowAdLoading() {
  SetActive(m_LoadingObject, true);
  // One timer: a newer cover is never hidden by an older cover's timer.
  StopCoroutine(m_LoadingTimer);
  m_LoadingTimer = StartCoroutine(DoAfterSeconds(kAdLoadingSeconds, [this] { HideAdLoading(); }));
}

void UIManager::HideAdLoading() { SetActive(m_LoadingObject, false); }

Coroutine UIManager::DoAfterSeconds(float secs, InplaceFunction<void()> action) {
  co_await Yielders::Get(secs);
  if (action) action();
}

Coroutine UIManager::coLoopLevel() {
  for (;;) {
    GameManager* game = GameManager::Instance();
    if (!game || m_Screen != ScreenState::Ingame || game->m_Level >= kLastLevel) co_return;
    if (!ChangePending()) OnNextLevel();
    co_await Yielders::Get(0.2f);
  }
}

// ---- The state report ----

const char* UIManager::ScreenName(ScreenState screen) {
  switch (screen) {
    case ScreenState::MainMenu: return "UIMainMenu";
    case ScreenState::PackageSelect: return "UIPackageSelect";
    case ScreenState::LevelSelect: return "UILevelSelect";
    case ScreenState::Ingame: return "UIIngame";
  }
  return "";
}

void UIManager::ReportState(StateJson& report) const {
  report["screen"] = ScreenName(m_Screen);
  StateJson popups = StateJson::array();
  for (const UIPopup* popup : m_OpenPopups) popups.push_back(popup->m_ReportName);
  report["popups"] = std::move(popups);
}

// ---- The back key and open popups ----

bool UIManager::TakeBackKey(const UIPopup* popup) {
  if (!Input::BackKeyDown() || m_BackKeyFrame == Time::frameCount()) return false;
  if (popup) {
    if (m_OpenPopups.empty() || m_OpenPopups.back() != popup) return false;
  } else if (!m_OpenPopups.empty() || ChangePending()) {
    return false;
  }
  m_BackKeyFrame = Time::frameCount();
  return true;
}

bool UIManager::BackKeyForScreen() {
  UIManager* ui = Instance();
  return ui ? ui->TakeBackKey(nullptr) : Input::BackKeyDown();
}

bool UIManager::BackKeyForPopup(const UIPopup& popup) {
  UIManager* ui = Instance();
  return ui ? ui->TakeBackKey(&popup) : Input::BackKeyDown();
}

// The popup opened last is the topmost one for the back key and the report, so it draws above the others
// and takes the taps, whatever order the layout built them in.
void UIManager::PopupOpened(UIPopup* popup) {
  PopupClosed(popup);
  m_OpenPopups.push_back(popup);
  popup->transform().SetAsLastSibling();
}

void UIManager::PopupClosed(UIPopup* popup) {
  m_OpenPopups.erase(std::remove(m_OpenPopups.begin(), m_OpenPopups.end(), popup), m_OpenPopups.end());
}

}  // namespace pim
