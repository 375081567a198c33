// The free-coins panel's poll, video and coins.
#include "rewards/ui_store.h"

#include "platform/core/game_object.h"
#include "platform/flow/time.h"
#include "platform/ui/button.h"
#include "progress/player_profile.h"
#include "rewards/reward_flight.h"
#include "rewards/watch_for_reward.h"
#include "services/ads_manager.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

void UIStore::OnDisable() { HideEffect(m_FxReward); }

void UIStore::Update() {
  if (Time::time() - m_LastTimeCheck <= kPollSeconds) return;
  if (m_WatchButton && m_WatchButton->gameObject().activeInHierarchy()) {
    const AdsManager* ads = AdsManager::Instance();
    m_WatchButton->SetInteractable(ads && ads->IsRewardAdReady());
  }
  m_LastTimeCheck = Time::time();
}

// The button is off until the next poll finds a video loaded.
void UIStore::OnWatchForHint() {
  WatchForReward(m_WatchButton, *this, RewardedAdsPlacement::SHOP, &UIStore::OnAdWatched);
}

void UIStore::OnAdWatched() {
  if (m_WatchButton) m_WatchButton->SetInteractable(false);
  Reward();
}

void UIStore::Reward() {
  ShowRewardEffect(m_FxReward, kFxSeconds);
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoin(kRewardAmount);
  LaunchRewardCoins(FlightBetween(*this, m_WatchTransform, m_GoldBar, kRewardCoins, kRewardAmount));
}

void UIStore::OnClose() { Click(); }

}  // namespace pim
