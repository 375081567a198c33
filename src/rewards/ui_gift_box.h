// One day of the daily reward's week: its day, its amount, and whether it is past, today or to come.
#pragma once

#include "platform/core/component.h"

namespace pim {

class GameObject;
class Label;

// Its children, found by name: "TextDay", "TextAmount", "Img1", "Img2", "Img3", "ImageCheck", "ImageCoin".
class UIGiftBox : public Component {
 public:
  enum class Look { Past, Current, Future };

  int m_Day = 0;

  void SetAsDay(int day);
  // Chooses the look from the player's day count, reduced into the week.
  void SetCurrentDay(int day);
  void SetAsPastDay();
  void SetAsCurrentDay();
  void SetAsFutureDay();
  // Today's box is ticked when its coins are claimed, not before.
  void ShowClaimed();

  Look look() const { return m_Look; }
  // Where today's coins start from (the box itself when it has no "ImageCoin").
  GameObject& CoinStart() const;

  // The day count within the week: 8 is 1, 14 is 7, 15 is 1; below 1 counts as 1.
  static int DayInWeek(int dayCount);

 private:
  void Show(const char* child, bool on) const;
  void SetLook(bool img1, bool img2, bool img3, bool check, Look look);

  Look m_Look = Look::Future;
};

// Marks the daily reward button in the layout; nothing else.
class UIButtonDailyReward : public Component {};

}  // namespace pim
