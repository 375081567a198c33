// The first launch, the screen operations, the result after a win, popups, banner space and the loading cover.
#include "screens/ui_manager.h"

#include <algorithm>
#include <string>

#include "infra/event_manager.h"
#include "infra/yielders.h"
#include "platform/base/log.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/flow/coroutine_scheduler.h"
#include "platform/io/application.h"
#include "platform/io/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "puzzle/game_manager.h"
#include "rules/pack_catalogue.h"
#include "screens/screen_flow_util.h"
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

using namespace screen_flow;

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
  m_AdLoadingListener = EventManager::Listen(events::kShowAdLoading, this, [this] { ShowAdLoading(); });
  m_AdClosedListener = EventManager::Listen(events::kInterstitialAdClosed, this, [this] { HideAdLoading(); });
  if (GameManager* game = GameManager::Instance()) game->listeners().Subscribe(this, PlayListenerOrder::Result);
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetClassicPackUnlocked(0);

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
  m_Popups.HoldBackKey(ChangePending());
  if (m_ResultWaiting && m_Popups.open().empty()) {
    m_ResultWaiting = false;
    ShowResult();
  }
  if (!m_DevMode || !Input::GetKeyDown(Key::Space)) return;
  // One press starts a walk and the next stops it; a walk stays inside the pack it started in.
  CoroutineScheduler* sequences = CoroutineScheduler::Current();
  if (sequences && sequences->IsRunning(m_LevelWalk)) {
    StopCoroutine(m_LevelWalk);
    return;
  }
  if (m_Screen == ScreenState::Ingame) m_LevelWalk = StartCoroutine(coLoopLevel());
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
  // Never over another popup (a free-coins panel opened as the board filled): it waits for them to close.
  if (!m_Popups.open().empty()) {
    m_ResultWaiting = true;
    return;
  }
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

// ---- Popups ----

void UIManager::PopupOpened(UIPopup* popup) {
  m_Popups.Opened(popup);
  if (GameManager* game = GameManager::Instance()) {
    game->CancelDrag();
    game->SetCovered(true);
  }
}

void UIManager::PopupClosed(UIPopup* popup) {
  m_Popups.Closed(popup);
  if (GameManager* game = GameManager::Instance()) game->SetCovered(!m_Popups.open().empty());
}

// Nothing opened over one level stays open over the next.
void UIManager::CloseLeftoverPopups() {
  const std::vector<UIPopup*>& open = m_Popups.open();
  for (std::size_t left = open.size(); left > 0 && !open.empty(); --left) open.back()->gameObject().SetActive(false);
}

void UIManager::ShowShop(int price) {
  m_ShopPrice = price;
  ShowPanel(m_Store, "free-coins panel", true);
}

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

void UIManager::ShowHintTuto() { m_HintDemo = StartCoroutine(CoShowHintTuto()); }

bool UIManager::HintDemoRunning() const {
  const CoroutineScheduler* sequences = CoroutineScheduler::Current();
  return sequences && sequences->IsRunning(m_HintDemo);
}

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
  EventManager::TriggerEvent(events::kBannerSizeUpdated);
}

float UIManager::BannerSpace() const {
  const RectTransform* root = GetComponent<RectTransform>();
  const float rootHeight = root ? root->rect().h : 0;
  const float screenHeight = static_cast<float>(std::max(1, Screen::height()));
  return m_BannerHeight / screenHeight * rootHeight + 10;
}

void UIManager::ShowAdLoading() {
  // A full-screen ad is on its way: no drag goes on beneath it.
  if (GameManager* game = GameManager::Instance()) game->CancelDrag();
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
  for (const UIPopup* popup : m_Popups.open()) popups.push_back(popup->m_ReportName);
  report["popups"] = std::move(popups);
}

// ---- The back key ----

bool UIManager::BackKeyForScreen() {
  UIManager* ui = Instance();
  return ui ? ui->TakeBackKey(nullptr) : Input::BackKeyDown();
}

bool UIManager::BackKeyForPopup(const UIPopup& popup) {
  UIManager* ui = Instance();
  return ui ? ui->TakeBackKey(&popup) : Input::BackKeyDown();
}

}  // namespace pim
