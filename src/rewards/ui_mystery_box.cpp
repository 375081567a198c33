// The box's showings, its video and its prize.
#include "rewards/ui_mystery_box.h"

#include "infra/yielders.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skeleton_animation.h"
#include "progress/player_profile.h"
#include "rewards/reward_flight.h"
#include "screens/ui_manager.h"
#include "screens/ui_popup.h"
#include "services/ads_manager.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// The prize and the first-time mark are one stored event, at the moment the video pays.
int UIMysteryBox::GrantPrize() {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (!profile) return 0;
  PlayerProfile::Batch grant(*profile);
  const int prize = ChoosePrize();
  profile->AddCoin(prize);
  return grant.Commit() ? prize : 0;
}

void UIMysteryBox::OnEnable() {
  ++m_Showing;
  m_Phase = Phase::Idle;
  m_Prize = 0;
  if (m_TextLoseIt) m_TextLoseIt->SetText(Tr("box.lose_it"));
  SetActive(m_ButtonOpen, true);
  SetActive(m_ButtonLoseIt, true);
  StartCoroutine(CoAppear());
}

// A box switched off before its coins flew has paid all the same: the prize was stored with the video, and
// shows on the counter at once.
void UIMysteryBox::OnDisable() {
  Flyer::HoldBack(-m_Prize);
  m_Prize = 0;
  m_Phase = Phase::Closed;
}

Coroutine UIMysteryBox::CoAppear() {
  co_await Yielders::EndOfFrame();
  if (!m_AnimBox) co_return;
  m_AnimBox->ClearTracks();
  m_AnimBox->SetToSetupPose();
  m_AnimBox->SetAnimation(0, "gift idle", true);
}

void UIMysteryBox::Update() {
  if (!m_Popup || m_Phase == Phase::Opening || m_Phase == Phase::Closed) return;
  if (UIManager::BackKeyForPopup(*m_Popup)) LoseIt();
}

void UIMysteryBox::Open() {
  if (m_Phase != Phase::Idle) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsRewardAdReady()) {
    LoseIt();
    return;
  }
  SetActive(m_ButtonOpen, false);
  if (m_TextLoseIt) m_TextLoseIt->SetText(Tr("box.thank_you"));
  m_Phase = Phase::WaitingForVideo;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
  Weak<UIMysteryBox> self = this;
  const std::uint32_t showing = m_Showing;
  ads->WatchRewardedVideo(RewardedAdsPlacement::MYSTERY_BOX, [self, showing] {
    UIMysteryBox* box = self.Get();
    if (box && box->m_Showing == showing && box->m_Phase == Phase::WaitingForVideo) {
      box->OnAdWatched();
      return;
    }
    // The player left the box before the reward came: the prize is paid without the show.
    if (box) box->GrantPrize();
    Log::Info("Mystery box reward arrived after the box closed; paid directly");
  });
}

void UIMysteryBox::OnAdWatched() {
  if (m_Phase != Phase::WaitingForVideo) return;
  m_Phase = Phase::Opening;
  SetActive(m_ButtonOpen, false);
  SetActive(m_ButtonLoseIt, false);
  if (m_AnimBox) m_AnimBox->SetAnimation(0, "gift open", false);
  // The prize is the player's from the watched video on: stored now, kept off the counter until its coins
  // fly out of the open box.
  m_Prize = GrantPrize();
  Flyer::HoldBack(m_Prize);
  StartCoroutine(CoRewardAndClose(m_Showing));
}

int UIMysteryBox::ChoosePrize() {
  SettingsStore& store = Settings::Store();
  if (store.GetInt(kFirstTimeKey, 0) == 0) {
    store.SetInt(kFirstTimeKey, 1);
    return kFirstPrize;
  }
  return rewards[static_cast<std::size_t>(Random::Range(0, static_cast<int>(rewards.size())))];
}

Coroutine UIMysteryBox::CoRewardAndClose(std::uint32_t showing) {
  co_await Yielders::Get(kOpenSeconds);
  RewardFlight flight;
  flight.coins = kCoins;
  flight.amount = m_Prize;
  flight.spawnAt = transform().position();
  const RectTransform* box = m_AnimBox ? m_AnimBox->gameObject().GetComponent<RectTransform>() : nullptr;
  flight.from = box ? WorldPointOf(*box) : flight.spawnAt;
  flight.to = m_GoldBar ? WorldPointOf(*m_GoldBar) : flight.from;
  Flyer::HoldBack(-m_Prize);
  m_Prize = 0;
  LaunchRewardCoins(flight);
  co_await Yielders::Get(kCloseAfterCoinsSeconds);
  if (showing == m_Showing) LoseIt();
}

void UIMysteryBox::LoseIt() {
  if (m_Phase == Phase::Closed) return;
  m_Phase = Phase::Closed;
  gameObject().SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->ShowLevelResult();
}

}  // namespace pim
