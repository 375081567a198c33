// The HUD's buttons, its video reward, the readiness poll, and the bars the play area fits between.
#include "rewards/ui_ingame.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/flow/time.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "puzzle/game_manager.h"
#include "rewards/reward_flight.h"
#include "rewards/watch_for_reward.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"
#include "services/interstitial_pacing.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// World height of a screen point's row.
float WorldY(Vec2 screen) {
  const Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint(screen).y : 0.0f;
}

bool HintDemoRunning() {
  const UIManager* ui = UIManager::Instance();
  return ui && ui->HintDemoRunning();
}

// Room between the play area's parts, in world units.
constexpr float kGap = 0.25f;
// The storage area holds pieces up to 3.6 world units high (its cell size is fitted to that).
constexpr float kStorageHalfHeight = 1.8f;

}  // namespace

void UIIngame::Awake() {
  m_BannerListener = EventManager::Listen(events::kBannerSizeUpdated, this, [this] { OnBannerSizeUpdated(); });
}

void UIIngame::OnEnable() {
  PlaceBottomBar();
  FitPlayArea();
}

void UIIngame::Start() {
  OnBannerSizeUpdated();
  ApplyLock(ControlsLocked());
}

// The effect's timer stops with the HUD; the effect must not wait for the HUD's return still showing.
void UIIngame::OnDisable() { HideEffect(m_FxReward); }

bool UIIngame::ControlsLocked() const {
  const GameManager* game = GameManager::Instance();
  return !game || !game->levelLoaded() || game->completing();
}

void UIIngame::ApplyLock(bool locked) {
  m_Locked = locked;
  for (Button* b : {m_MenuButton, m_RefreshButton})
    if (b) b->SetInteractable(!locked);
  if (m_HintButton) m_HintButton->SetInteractable(!locked && !m_HintWaits);
  if (m_WatchButton) m_WatchButton->SetInteractable(!locked && m_VideoReady);
}

void UIIngame::Update() {
  if (HintDemoRunning() != m_HintWaits) {
    m_HintWaits = !m_HintWaits;
    ApplyLock(m_Locked);
  }
  if (ControlsLocked() != m_Locked) ApplyLock(!m_Locked);
  if (Time::time() - m_LastTimeCheck > kPollSeconds) {
    const AdsManager* ads = AdsManager::Instance();
    m_VideoReady = ads && ads->IsRewardAdReady();
    if (m_WatchButton) m_WatchButton->SetInteractable(m_VideoReady && !m_Locked);
    m_WatchRests = false;
    m_LastTimeCheck = Time::time();
  }
  // A level that is over needs no reason; otherwise a greyed button says why.
  const float toPoll = m_WatchRests ? kPollSeconds - (Time::time() - m_LastTimeCheck) : 0;
  m_WatchCaption.Show(m_Locked || m_VideoReady, m_Locked ? 0 : toPoll);
  if (UIManager::BackKeyForScreen()) OnMenu();
}

void UIIngame::OnMenu() {
  if (ControlsLocked()) return;
  if (UIManager* ui = UIManager::Instance()) ui->OnIngamePause();
  Click();
}

void UIIngame::OnRefresh() {
  if (ControlsLocked()) return;
  if (GameManager* game = GameManager::Instance()) game->OnRestart();
  Click();
}

void UIIngame::OnHint() {
  // The tutorial's own hints are free; one bought meanwhile would be shown by them anyway.
  if (ControlsLocked() || HintDemoRunning()) return;
  if (m_LastHint >= 0 && Time::time() - m_LastHint < kHintRepeatSeconds) return;
  Click();
  PlayerProfile* profile = PlayerProfile::Instance();
  GameManager* game = GameManager::Instance();
  if (!profile || !game) return;
  if (profile->GetCoin() < kHintCost) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowShop(kHintCost);
    return;
  }
  if (!game->OnHint()) return;
  m_LastHint = Time::time();
  profile->UseCoin(kHintCost);
}

void UIIngame::OnWatchForHint() {
  if (ControlsLocked()) return;
  if (WatchForReward(m_WatchButton, *this, RewardedAdsPlacement::INGAME, &UIIngame::OnAdWatched)) m_WatchRests = true;
}

void UIIngame::OnAdWatched() {
  if (m_WatchButton) m_WatchButton->SetInteractable(false);
  m_WatchRests = true;
  Reward();
}

void UIIngame::Reward() {
  ShowRewardEffect(m_FxReward, kFxSeconds);
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoin(kRewardAmount);
  const RewardFlight flight = FlightBetween(*this, m_WatchTransform, m_GoldBar, kRewardCoins, kRewardAmount);
  for (int i = 0; i < kRewardCoins; ++i) {
    Log::Info("== 4");
    Flyer* coin = SpawnRewardCoin(flight);
    Log::Info("== 5");
    Log::Info("== 6");
    Log::Info("== 7");
    if (coin) LaunchRewardCoin(*coin, flight, i);
    Log::Info("== 8");
  }
}

bool UIIngame::PlaceBottomBar() {
  const UIManager* ui = UIManager::Instance();
  if (!ui || !m_BottomBar) return false;
  m_BottomBar->anchoredPosition = {0, ui->BannerSpace()};
  return true;
}

void UIIngame::OnBannerSizeUpdated() {
  if (!PlaceBottomBar()) return;
  const UIManager* ui = UIManager::Instance();
  Log::Info("UI_Ingame BottomBar Set: " + ShortestDecimal(ui->m_BannerHeight + 10));
  FitPlayArea();
}

void UIIngame::FitPlayArea() {
  if (!m_TopBar || !m_BottomBar) return;
  Vec2 top[4], bottom[4];
  m_TopBar->GetWorldCorners(top);
  m_BottomBar->GetWorldCorners(bottom);
  const float below = WorldY(top[0]);    // the top bar's lower edge
  const float above = WorldY(bottom[1]);  // the bottom bar's upper edge
  const float storageY = above + kGap + kStorageHalfHeight;
  auto setY = [](Transform* t, float y) {
    if (!t) return;
    const Vec3 p = t->position();
    t->SetPosition({p.x, y, p.z});
  };
  setY(m_Storage, storageY);
  setY(m_AnchorMid, storageY + kStorageHalfHeight + kGap);
  setY(m_AnchorTop, below - kGap);
  if (GameManager* game = GameManager::Instance()) game->FollowStorage(above);
}

}  // namespace pim
