// Counts the calendar days on which the player claimed a daily gift and knows whether today's is owed.
#pragma once

#include "platform/io/calendar.h"

namespace pim {

// A gift is owed from the first launch on a later calendar day than the last claim (or the first launch
// ever) until Claim pays it: closing the game before then leaves it owed for the next launch.
class DailyGift {
 public:
  // Once per launch, from the profile's start hook. Writes nothing, unless the stored date needs mending.
  void OnUserLogged();
  // False when the stored date could not be read in any known form; the fields then hold what was
  // readable (the day count) and the caller decides what to do.
  bool LoadInfo();
  void SaveInfo();

  // Owed and not yet shown in this launch.
  bool HasNewGift() const { return m_IsNewGift; }
  bool IsOwed() const { return m_Owed; }
  // The day the player is on: the days claimed, and today's while it is owed.
  int GetDayCount() const { return m_DayCount; }
  // The calendar day of the first launch, before any gift was claimed: its gift waits for the result panel.
  bool IsFirstDayOfPlay() const { return m_FirstDayOfPlay; }
  void Showed() { m_IsNewGift = false; }
  // Moves the counter on to the owed day and writes it; the caller's transaction holds the gift's coins.
  // False, writing nothing, when no gift is owed.
  bool Claim();

  int m_DayCount = 0;
  DateTime m_LastDayCounted;
  bool m_IsNewGift = false;

 private:
  bool m_Owed = false;
  bool m_FirstDayOfPlay = false;
  DateTime m_OwedDay;  // the launch's day: a run across midnight claims the day it began on
};

}  // namespace pim
