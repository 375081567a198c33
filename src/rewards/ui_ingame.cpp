// The HUD's buttons, its video reward, the readiness poll, and the bars the play area fits between.
#include "rewards/ui_ingame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rule.h"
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

// Runs the HUD by polling: each Update compares the game's lock, the hint demo and the rewarded
// video with the state it remembers, and touches the buttons when something changed or a poll is
// due. The button handlers check the lock again themselves before they act. A watched video ends
// in Reward, which stores the coins and then flies them to the counter. Apart from that, the space
// between the two bars is measured and given to the game manager as its play region.
void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// Without a main camera the screen coordinates pass through unchanged.
Vec3 WorldPoint(Vec2 screen) {
  const Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
}

bool HintDemoRunning() {
  const UIManager* ui = UIManager::Instance();
  return ui && ui->HintDemoRunning();
}

}  // namespace

void UIIngame::Awake() {
  m_BannerListener = EventManager::Listen(events::kBannerSizeUpdated, this, [this] { OnBannerSizeUpdated(); });
}

void UIIngame::OnEnable() { FitPlayArea(); }

void UIIngame::Start() {
  OnBannerSizeUpdated();
  // Update applies the lock only when it changes, so the buttons need their first state here.
  ApplyLock(ControlsLocked());
}

// The effect's timer stops with the HUD; the effect must not wait for the HUD's return still showing.
void UIIngame::OnDisable() { HideEffect(m_FxReward); }

// No game manager counts as locked, as do a level not yet loaded and one being completed.
bool UIIngame::ControlsLocked() const {
  const GameManager* game = GameManager::Instance();
  return !game || !game->levelLoaded() || game->completing();
}

void UIIngame::ApplyLock(bool locked) {
  m_Locked = locked;
  for (Button* b : {m_MenuButton, m_RefreshButton})
    if (b) b->SetInteractable(!locked);
  // Hint and video each have a condition of their own, so lifting the lock does not enable a
  // button that is still held back for another reason.
  if (m_HintButton) m_HintButton->SetInteractable(!locked && !m_HintWaits);
  if (m_WatchButton) m_WatchButton->SetInteractable(!locked && m_VideoReady);
}

void UIIngame::Update() {
  if (HintDemoRunning() != m_HintWaits) {
    m_HintWaits = !m_HintWaits;
    // The lock itself is unchanged; this only brings the hint button up to date.
    ApplyLock(m_Locked);
  }
  if (ControlsLocked() != m_Locked) ApplyLock(!m_Locked);
  // Reads the flags at each call: the due check uses them as they stood, and the frame request
  // below uses them as the poll left them.
  auto pollEvery = [this] { return m_VideoReady || m_WatchRests ? kPollSeconds : kLoadingPollSeconds; };
  if (Time::time() - m_LastTimeCheck >= pollEvery()) {  // at the rest's end, not a frame after it
    const AdsManager* ads = AdsManager::Instance();
    m_VideoReady = ads && ads->IsRewardAdReady();
    if (m_WatchButton) m_WatchButton->SetInteractable(m_VideoReady && !m_Locked);
    // A rest ends with the first poll after it began, whether or not a video is ready.
    m_WatchRests = false;
    m_LastTimeCheck = Time::time();
  }
  // A level that is over needs no reason; otherwise a greyed button says why.
  const float toPoll = m_WatchRests ? kPollSeconds - (Time::time() - m_LastTimeCheck) : 0;
  // The wait is passed on only during a rest; otherwise, and while locked, it is 0.
  m_WatchCaption.Show(m_Locked || m_VideoReady, m_Locked ? 0 : toPoll);
  FrameDemand::At(m_LastTimeCheck + pollEvery());
  // The back key does not go through the menu button, so OnMenu's own lock check is what stops it.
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
  // A negative m_LastHint means no hint has been bought yet, so the first one never waits.
  if (m_LastHint >= 0 && Time::time() - m_LastHint < kHintRepeatSeconds) return;
  Click();
  PlayerProfile* profile = PlayerProfile::Instance();
  GameManager* game = GameManager::Instance();
  if (!profile || !game) return;
  // Too few coins opens the shop with the price, and the hint is not asked for.
  if (profile->GetCoin() < kHintCost) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowShop(kHintCost);
    return;
  }
  // Coins are taken only after the game accepts the hint: a refused one costs nothing and starts
  // no repeat wait.
  if (!game->OnHint()) return;
  m_LastHint = Time::time();
  profile->UseCoin(kHintCost);
}

void UIIngame::OnWatchForHint() {
  if (ControlsLocked()) return;
  // The rest is measured from the last poll, not from this press: if that poll was 1 second ago,
  // kPollSeconds less 1 remain.
  if (WatchForReward(m_WatchButton, *this, RewardedAdsPlacement::INGAME, &UIIngame::OnAdWatched)) m_WatchRests = true;
}

void UIIngame::OnAdWatched() {
  if (m_WatchButton) m_WatchButton->SetInteractable(false);
  m_WatchRests = true;
  Reward();
}

void UIIngame::Reward() {
  ShowRewardEffect(m_FxReward, kFxSeconds);
  // Stored before the launch and in the same frame, so the counter can leave out what the coins
  // carry.
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoin(kRewardAmount);
  const RewardFlight flight = FlightBetween(*this, m_WatchTransform, m_GoldBar, kRewardCoins, kRewardAmount);
  for (int i = 0; i < kRewardCoins; ++i) {
    Log::Info("== 4");
    Flyer* coin = SpawnRewardCoin(flight);
    Log::Info("== 5");
    Log::Info("== 6");
    Log::Info("== 7");
    // A coin that was not given is skipped, but i still moves on, so the others keep their own
    // shares.
    if (coin) LaunchRewardCoin(*coin, flight, i);
    Log::Info("== 8");
  }
}

void UIIngame::OnScreenResize(int, int) { FitPlayArea(); }

void UIIngame::ReportState(StateJson& report) const {
  StateJson bars = StateJson::array();
  for (const RectTransform* bar : {m_TopBar, m_BottomBar}) {
    if (!bar) continue;
    Vec2 c[4];
    bar->GetWorldCorners(c);
    const float height = static_cast<float>(Screen::height());
    // The report measures y down from the top of the screen, while corners measure up: on a screen
    // 1000 high, a bar from 880 to 980 gives y 20 and h 100.
    bars.push_back({{"x", std::lround(c[0].x)}, {"y", std::lround(height - c[2].y)}, {"w", std::lround(c[2].x - c[0].x)},
                    {"h", std::lround(c[2].y - c[0].y)}});
  }
  report["bars"] = std::move(bars);
}

void UIIngame::OnBannerSizeUpdated() {
  const UIManager* ui = UIManager::Instance();
  if (!ui) return;
  Log::Info("UI_Ingame BottomBar Set: " + ShortestDecimal(ui->m_BannerHeight + 10));
  // The new banner height reaches the play area through the bars, whose layout rules are applied
  // again in there.
  FitPlayArea();
}

void UIIngame::FitPlayArea() {
  GameManager* game = GameManager::Instance();
  const RectTransform* root = GetComponent<RectTransform>();
  const Canvas* canvas = root ? root->canvas() : nullptr;
  // With any of these absent, the region the game already has is left alone.
  if (!game || !canvas || !m_TopBar || !m_BottomBar) return;
  // The bars' own rules first: this may run before the canvas has been walked at its new size.
  for (RectTransform* bar : {m_TopBar, m_BottomBar})
    if (auto* rule = bar->GetComponent<LayoutRule>()) rule->Apply();
  Vec2 area[4], top[4], bottom[4];
  root->GetWorldCorners(area);
  m_TopBar->GetWorldCorners(top);
  m_BottomBar->GetWorldCorners(bottom);
  PlayRegion region;
  region.sideBySide = IsLandscape(canvas->size());
  // Corner 0 is the lower left and corner 2 the upper right; the region is given in world units.
  region.left = WorldPoint(area[0]).x;
  region.right = WorldPoint(area[2]).x;
  // On a wide screen the bottom bar's controls join the top bar, and the area reaches down to the banner.
  region.top = WorldPoint(top[0]).y;
  // Takes the lower of the two bars' lower edges: with 4.0 for the top bar and 3.6 for the bottom
  // bar, play starts below 3.6.
  if (region.sideBySide) region.top = std::min(region.top, WorldPoint(bottom[0]).y);
  // Upright, the area stops at the bottom bar's upper edge; side by side, it goes down to the
  // HUD's own lower edge.
  region.bottom = WorldPoint(region.sideBySide ? area[0] : bottom[1]).y;
  game->SetPlayRegion(region);
}

}  // namespace pim
