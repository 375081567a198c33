// Preparing the week, claiming today's coins and closing.
#include "rewards/ui_daily_reward.h"

#include <algorithm>

#include "infra/yielders.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "puzzle/game_config.h"
#include "rewards/reward_flight.h"
#include "rewards/ui_gift_box.h"
#include "screens/ui_manager.h"
#include "screens/ui_popup.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

// The effect takes the box's place: the same anchors and position in the same parent.
void PlaceOn(GameObject& effect, const UIGiftBox& box) {
  RectTransform* fx = effect.GetComponent<RectTransform>();
  const RectTransform* at = box.GetComponent<RectTransform>();
  // Without a rect on both sides there are no anchors to copy, so only the world position is
  // matched.
  if (!fx || !at) {
    effect.transform().SetPosition(box.transform().position());
    return;
  }
  // The anchored position is measured from the anchors and pivot, so copying it alone would put
  // the effect elsewhere whenever those differ.
  fx->anchorMin = at->anchorMin;
  fx->anchorMax = at->anchorMax;
  fx->pivot = at->pivot;
  fx->anchoredPosition = at->anchoredPosition;
}

}  // namespace

// A missing profile counts as day 1 too, so callers can subtract 1 without going below zero.
int UIDailyReward::DayCount() {
  PlayerProfile* profile = PlayerProfile::Instance();
  return std::max(1, profile ? profile->dailyGift().m_DayCount : 1);
}

int UIDailyReward::TodaysAmount() {
  const GameConfig* config = GameConfig::Instance();
  const auto& amounts = config ? config->m_DailyGiftRewardAmount : kDailyGiftRewardAmount;
  // The day is reduced to 1 to 7 before indexing: day count 9 is day 2 of the week, index 1.
  return amounts[static_cast<std::size_t>(UIGiftBox::DayInWeek(DayCount()) - 1)];
}

// Each showing is for a gift its opener has just marked shown, so each is claimed once.
void UIDailyReward::OnEnable() {
  claimed = false;
  PrepareBoxes();
}

void UIDailyReward::PrepareBoxes() {
  const int day = DayCount();
  for (std::size_t i = 0; i < m_UIGiftBoxes.size(); ++i) {
    // An empty slot is skipped but keeps its day, so the boxes after it don't shift.
    if (!m_UIGiftBoxes[i]) continue;
    // The box's own day must be set first, because SetCurrentDay compares against it to choose the
    // look.
    m_UIGiftBoxes[i]->SetAsDay(static_cast<int>(i) + 1);
    m_UIGiftBoxes[i]->SetCurrentDay(day);
  }
}

void UIDailyReward::OnDisable() { HideEffect(m_FxReward); }

void UIDailyReward::Update() {
  if (m_Popup && UIManager::BackKeyForPopup(*m_Popup)) OnOK();
}

void UIDailyReward::OnOK() {
  if (claimed) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
  // Set before the coroutine starts, so a second tap or the back key during the closing wait can't
  // pay again.
  claimed = true;
  StartCoroutine(coRewardAndClose());
}

Coroutine UIDailyReward::coRewardAndClose() {
  const std::size_t today = static_cast<std::size_t>(UIGiftBox::DayInWeek(DayCount()) - 1);
  UIGiftBox* box = today < m_UIGiftBoxes.size() ? m_UIGiftBoxes[today] : nullptr;
  if (box) box->ShowClaimed();
  if (m_FxReward && box) PlaceOn(*m_FxReward, *box);
  ShowRewardEffect(m_FxReward, kFxSeconds);
  // The day's coins and the day counter are stored together now; the coins that fly only show them.
  PlayerProfile* profile = PlayerProfile::Instance();
  const int amount = TodaysAmount();
  if (profile && profile->ClaimDailyGift(amount)) {
    const RectTransform* start = box ? box->CoinStart().GetComponent<RectTransform>() : nullptr;
    LaunchRewardCoins(FlightBetween(*this, start, m_GoldBar, kCoins, amount));
  }
  co_await Yielders::Get(kCloseSeconds);
  if (m_Popup) m_Popup->Hide();
  else gameObject().SetActive(false);
}

}  // namespace pim
