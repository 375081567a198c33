// Counts the calendar days on which the game was opened and flags one waiting gift per such day.
#pragma once

#include "platform/io/calendar.h"

namespace pim {

class DailyGift {
 public:
  // Once per launch, from the profile's start hook.
  void OnUserLogged();
  // False when the stored date could not be read in any known form; the fields then hold what was
  // readable (the day count) and the caller decides what to do.
  bool LoadInfo();
  void SaveInfo();

  bool HasNewGift() const { return m_IsNewGift; }
  int GetDayCount() const { return m_DayCount; }
  void Showed() { m_IsNewGift = false; }

  int m_DayCount = 0;
  DateTime m_LastDayCounted;
  bool m_IsNewGift = false;
};

}  // namespace pim
