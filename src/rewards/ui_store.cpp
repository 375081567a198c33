// The free-coins panel's poll, video and coins.
#include "rewards/ui_store.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "rewards/reward_flight.h"
#include "rewards/watch_for_reward.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

void UIStore::OnDisable() { HideEffect(m_FxReward); }

void UIStore::Refresh() {
  const UIManager* ui = UIManager::Instance();
  m_Price = ui ? ui->shopPrice() : 0;
  ShowNeed();
  // A video may have come or gone while the panel was closed; a rest after a reward runs its course.
  if (!m_WatchRests) m_LastTimeCheck = std::numeric_limits<float>::lowest();
}

// Follows the balance as coins come in, and goes once there are enough.
void UIStore::ShowNeed() {
  const PlayerProfile* profile = PlayerProfile::Instance();
  const int need = std::max(0, m_Price - (profile ? profile->GetCoin() : 0));
  if (need == m_NeedShown || !m_NeedText) return;
  m_NeedShown = need;
  m_NeedText->gameObject().SetActive(need > 0);
  if (need > 0) m_NeedText->SetText(Tr("store.need", {TextArg::Number("count", need)}));
}

void UIStore::Update() {
  ShowNeed();
  auto pollEvery = [this] {
    const bool offered = !m_WatchButton || m_WatchButton->interactable();
    return offered || m_WatchRests ? kPollSeconds : kLoadingPollSeconds;
  };
  if (Time::time() - m_LastTimeCheck >= pollEvery()) {  // at the rest's end, not a frame after it
    if (m_WatchButton && m_WatchButton->gameObject().activeInHierarchy()) {
      const AdsManager* ads = AdsManager::Instance();
      m_WatchButton->SetInteractable(ads && ads->IsRewardAdReady());
    }
    m_WatchRests = false;
    m_LastTimeCheck = Time::time();
  }
  const bool ready = !m_WatchButton || m_WatchButton->interactable();
  m_WatchCaption.Show(ready, m_WatchRests ? kPollSeconds - (Time::time() - m_LastTimeCheck) : 0);
  FrameDemand::At(m_LastTimeCheck + pollEvery());
}

// The button is off until the next poll finds a video loaded.
void UIStore::OnWatchForHint() {
  if (WatchForReward(m_WatchButton, *this, RewardedAdsPlacement::SHOP, &UIStore::OnAdWatched)) m_WatchRests = true;
}

void UIStore::OnAdWatched() {
  if (m_WatchButton) m_WatchButton->SetInteractable(false);
  m_WatchRests = true;
  Reward();
}

void UIStore::Reward() {
  ShowRewardEffect(m_FxReward, kFxSeconds);
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoin(kRewardAmount);
  LaunchRewardCoins(FlightBetween(*this, m_WatchTransform, m_GoldBar, kRewardCoins, kRewardAmount));
}

void UIStore::OnClose() { Click(); }

}  // namespace pim
