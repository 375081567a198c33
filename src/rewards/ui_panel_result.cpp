// Counting, the review prompt, the watch button's reward and the way on from a won level.
#include "rewards/ui_panel_result.h"

#include <cmath>
#include <cstdio>

#include "infra/yielders.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/text/texts.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "puzzle/board.h"
#include "puzzle/game_manager.h"
#include "rewards/reward_flight.h"
#include "rewards/watch_for_reward.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"
#include "services/orvik_lib.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void SetText(Label* label, LocalText text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

// Tenths rounded half away from zero, as "F1" does: the first level's 1.25 reads 1.3, not 1.2.
std::string UIPanelResult::FormatPercentage(float percent) { return Texts::Numbers().Percent(static_cast<double>(percent), 1); }

// The 5 has to match the size of m_CheerString; a longer or shorter list needs it changed too.
void UIPanelResult::Start() {
  SetText(m_CheerText, Tr(m_CheerString[static_cast<std::size_t>(Random::Range(0, 5))]));
}

// Each call counts one more win for the session, a number that both the review prompt and the
// interstitial go by, so it must run once per won level. It also clears the flags that limit a
// result to one Next and one paid video.
void UIPanelResult::Refresh() {
  ++sessionWinCount;
  const PlayerProfile* profile = PlayerProfile::Instance();
  const GameManager* game = GameManager::Instance();
  const int completed = profile && game ? profile->GetCompletedLevels(game->group(), game->pack()) : 0;
  if (m_PercentageText) m_PercentageText->SetPercent(PercentageOf(completed), 1);
  // Hidden until the percentage has finished counting; while it is inactive, Update leaves the
  // offer alone.
  if (m_ButtonWatch) m_ButtonWatch->SetActive(false);
  if (m_WatchButton) m_WatchButton->SetInteractable(true);
  m_WatchCaption.Show(true, 0);
  m_NextPressed = false;
  m_VideoPending = false;
  m_Rewarded = false;
}

// A first win counts up from the share before this level to the share with it: level() 0 runs from
// 0 to 1.25, level() 79 from 98.75 to 100. A replayed level adds nothing to the pack, so it goes
// straight to what follows the count.
void UIPanelResult::RunText() {
  const GameManager* game = GameManager::Instance();
  if (game && game->wonForTheFirstTime()) {
    StartCoroutine(coRunText(PercentageOf(game->level()), PercentageOf(game->level() + 1)));
    return;
  }
  AfterCount();
}

// Counted in whole steps from op, so the tenths never drift, and ended on the true value.
Coroutine UIPanelResult::coRunText(float op, float np) {
  // From 0 to 1.25 this writes thirteen values, 0.0 to 1.2, with a wait after each; 1.3 would pass
  // the target, so the loop ends and the true value is written below.
  for (int step = 0;; ++step) {
    const float value = op + kCountStep * static_cast<float>(step);
    if (!(value < np)) break;
    if (m_PercentageText) m_PercentageText->SetPercent(value, 1);
    co_await Yielders::Get(kCountSeconds);
  }
  if (m_PercentageText) m_PercentageText->SetPercent(np, 1);
  AfterCount();
}

void UIPanelResult::AfterCount() {
  if (GoodToAskForReview()) ShowReview();
  ShowButtonWatch();
}

// Passes from the sixth win of the session on, with at least 18 wins in total, skipping each
// multiple of five: wins 6 to 9 can ask, 10 cannot, 11 can again. Once asked, askedReview keeps it
// false.
bool UIPanelResult::GoodToAskForReview() const {
  const PlayerProfile* profile = PlayerProfile::Instance();
  return sessionWinCount >= 6 && profile && profile->GetTotalWinCount() >= 18 && !askedReview &&
         sessionWinCount % 5 != 0;
}

void UIPanelResult::ShowReview() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowRatePopup();
  askedReview = true;
}

// With no video ready at this moment the button stays hidden, and since Update polls only an
// active button, one that loads later does not bring it up.
void UIPanelResult::ShowButtonWatch() {
  const AdsManager* ads = AdsManager::Instance();
  if (!m_ButtonWatch || !ads || !ads->IsRewardAdReady()) return;
  m_VideoReady = true;
  // Readiness was checked just above, so the next poll can wait a full interval.
  m_NextPoll = Time::timeAsDouble() + kPollSeconds;
  m_ButtonWatch->SetActive(true);
  m_ButtonWatch->transform().SetLocalScale(Vec3{0, 0, 1});
  // An earlier pop still running on this button would pull at the same scale as the new one.
  Tweens::Kill(m_ButtonWatch);
  Tweens::Scale(m_ButtonWatch, Vec3{1, 1, 1}, kWatchPopSeconds).SetEase(Ease::InOutBack);
}

// Pending is set only if the tap was taken; Update clears it once no rewarded video is showing.
void UIPanelResult::OnWatch() {
  if (m_VideoPending || m_Rewarded) return;
  m_VideoPending = WatchForReward(m_WatchButton, *this, RewardedAdsPlacement::ENDGAME, &UIPanelResult::OnAdWatched);
}

// Until it has paid, the offer follows readiness: a video that went away unwatched (or never came) leaves the
// button greyed, "Loading…", until the next one has loaded. The poll that finds it is declared due, so a
// resting loop wakes for it.
void UIPanelResult::Update() {
  if (m_Rewarded || !m_ButtonWatch || !m_ButtonWatch->activeSelf()) return;
  const AdsManager* ads = AdsManager::Instance();
  if (m_VideoPending) {
    // Frames are kept coming while a video is pending, or a resting loop would not notice that it
    // has ended.
    FrameDemand::NextFrame();
    if (ads && ads->rewardedShowing()) return;
    m_VideoPending = false;
    // Zero makes the poll below due in this same frame, so the button shows the new readiness at
    // once.
    m_NextPoll = 0;
  }
  const double now = Time::timeAsDouble();
  if (now >= m_NextPoll) {
    m_VideoReady = !ads || ads->IsRewardAdReady();
    m_NextPoll = now + kPollSeconds;
  }
  if (!m_VideoReady) FrameDemand::At(m_NextPoll);
  if (m_WatchButton) m_WatchButton->SetInteractable(m_VideoReady);
  m_WatchCaption.Show(m_VideoReady, 0);
}

void UIPanelResult::OnAdWatched() {
  // Set first, because it stops Update, which would otherwise turn the button on again and write
  // over the paid caption.
  m_Rewarded = true;
  if (m_WatchButton) m_WatchButton->SetInteractable(false);
  m_WatchCaption.ShowPaid();
  Reward();
}

void UIPanelResult::Reward() {
  ShowRewardEffect(m_FxReward, kFxSeconds);
  // Credited before the coins take off, so the balance does not depend on the flight being
  // finished.
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoin(kRewardAmount);
  LaunchRewardCoins(FlightBetween(*this, m_WatchTransform, m_GoldBar, kRewardCoins, kRewardAmount));
}

void UIPanelResult::OnDisable() { HideEffect(m_FxReward); }

void UIPanelResult::OnNext() {
  if (m_NextPressed) return;
  m_NextPressed = true;
  Click();
  GameManager* game = GameManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (game && ui) {
    // Levels count from 0, so only 79, the last of 80, completes the pack.
    if (game->level() > kLastLevelBeforeComplete) {
      game->HideStorage();
      ui->OnPackageComplete(game->wonForTheFirstTime());
    } else {
      ui->OnNextLevel();
    }
  }
  PlayerProfile* profile = PlayerProfile::Instance();
  Log::Info("Day: " + std::to_string(profile ? profile->dailyGift().m_DayCount : 0));
  if (OrvikLib* lib = OrvikLib::Instance()) {
    lib->ShowInterstitialAfterWin(sessionWinCount, [] {
      // The manager is looked up when the callback runs, not captured, since it may be gone by
      // then.
      if (UIManager* flow = UIManager::Instance()) flow->ShowDailyGift();
    });
  }
}

}  // namespace pim
