// A day box's texts and looks.
#include "rewards/ui_gift_box.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "puzzle/game_config.h"

namespace pim {

// Labels a day box and picks its look by comparing its own day with the player's day reduced into
// the week. SetAsDay has to come before SetCurrentDay, which reads the day it stores. The parts
// are children looked up by name at each call, and one that is absent is skipped.
int UIGiftBox::DayInWeek(int dayCount) {
  if (dayCount < 1) return 1;
  return (dayCount - 1) % 7 + 1;
}

void UIGiftBox::SetAsDay(int day) {
  m_Day = day;
  const GameConfig* config = GameConfig::Instance();
  const auto& amounts = config ? config->m_DailyGiftRewardAmount : kDailyGiftRewardAmount;
  // A day outside the table takes the amount at the nearer end; the day text keeps the number
  // given.
  const int index = std::clamp(day - 1, 0, static_cast<int>(amounts.size()) - 1);
  if (Transform* t = transform().Find("TextDay"))
    if (Label* l = t->gameObject().GetComponent<Label>()) l->SetText(Tr("daily.day", {TextArg::Number("day", day)}));
  if (Transform* t = transform().Find("TextAmount"))
    if (Label* l = t->gameObject().GetComponent<Label>()) l->SetNumber(amounts[static_cast<std::size_t>(index)]);
}

void UIGiftBox::SetCurrentDay(int day) {
  // Day count 10 is day 3: boxes 1 and 2 are past, 3 is current, the rest are to come.
  const int today = DayInWeek(day);
  if (m_Day < today) SetAsPastDay();
  else if (m_Day == today) SetAsCurrentDay();
  else SetAsFutureDay();
}

void UIGiftBox::Show(const char* child, bool on) const {
  if (Transform* t = transform().Find(child)) t->gameObject().SetActive(on);
}

// Sets all four children each time, so nothing stays on from the look before.
void UIGiftBox::SetLook(bool img1, bool img2, bool img3, bool check, Look look) {
  Show("Img1", img1);
  Show("Img2", img2);
  Show("Img3", img3);
  Show("ImageCheck", check);
  m_Look = look;
}

void UIGiftBox::SetAsPastDay() { SetLook(true, false, true, true, Look::Past); }
void UIGiftBox::SetAsCurrentDay() { SetLook(false, true, false, false, Look::Current); }
void UIGiftBox::SetAsFutureDay() { SetLook(true, false, false, false, Look::Future); }

// Only the tick changes; m_Look stays as it was.
void UIGiftBox::ShowClaimed() { Show("ImageCheck", true); }

GameObject& UIGiftBox::CoinStart() const {
  Transform* t = transform().Find("ImageCoin");
  return t ? t->gameObject() : gameObject();
}

}  // namespace pim
