// The screen flow's start: the first launch, a start in a level, the developer's walk through a pack, and the
// panels other parts of the game provide.
#include "screens/ui_manager.h"

#include <algorithm>
#include <string>

#include "infra/event_manager.h"
#include "infra/yielders.h"
#include "platform/base/log.h"
#include "platform/core/backend.h"
#include "platform/core/input.h"
#include "platform/flow/coroutine_scheduler.h"
#include "platform/io/settings_store.h"
#include "progress/player_profile.h"
#include "puzzle/game_manager.h"
#include "screens/screen_flow_util.h"
#include "screens/ui_panel.h"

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

Coroutine UIManager::coLoopLevel() {
  for (;;) {
    GameManager* game = GameManager::Instance();
    if (!game || m_Screen != ScreenState::Ingame || game->level() >= kLastLevel) co_return;
    if (!ChangePending()) OnNextLevel();
    co_await Yielders::Get(0.2f);
  }
}

}  // namespace pim
