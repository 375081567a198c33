// The daily gift counter and its two stored keys.
#include "progress/daily_gift.h"

#include <climits>
#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/io/culture.h"
#include "platform/io/settings_store.h"

namespace pim {
namespace {

constexpr const char* kDayKey = "DailyGiftCurrentDay";
constexpr const char* kLastDayKey = "DailyGiftLastDay";

// The text is written in the current culture, but the player may have changed the phone's language since:
// try the current culture, then every other culture we know, then ISO 8601.
std::optional<DateTime> ParseStoredDate(const std::string& text) {
  const Culture& current = Culture::Current();
  if (auto t = current.ParseGeneral(text)) return t;
  for (const Culture* c : Culture::Known()) {
    if (c == &current) continue;
    if (auto t = c->ParseGeneral(text)) return t;
  }
  return ParseIso8601(text);
}

}  // namespace

bool DailyGift::LoadInfo() {
  SettingsStore& store = Settings::Store();
  m_DayCount = store.GetInt(kDayKey, 0);
  if (m_DayCount < 0) {
    // The day count picks the day's reward and the ad pacing: a negative one is read as a fresh start.
    Log::Error("Stored \"" + std::string(kDayKey) + "\" holds " + std::to_string(m_DayCount) + ", below 0; read as 0");
    m_DayCount = 0;
  }
  std::string text = store.GetString(kLastDayKey, "");
  if (text.empty()) {
    // The first day of play: no gift claimed yet, and the day it began on written down.
    m_DayCount = 0;
    m_LastDayCounted = Calendar::Midnight(Calendar::Today());
    SaveInfo();
    return true;
  }
  std::optional<DateTime> parsed = ParseStoredDate(text);
  if (!parsed) return false;
  m_LastDayCounted = *parsed;
  return true;
}

void DailyGift::SaveInfo() {
  SettingsStore& store = Settings::Store();
  SettingsTransaction both(store);
  store.SetInt(kDayKey, m_DayCount);
  store.SetString(kLastDayKey, Culture::Current().FormatGeneral(m_LastDayCounted));
  both.Commit();
}

void DailyGift::OnUserLogged() {
  const DateTime today = Calendar::Midnight(Calendar::Today());
  if (!LoadInfo()) {
    // Without this the counter would stop for ever; start counting again from today, gift-free.
    Log::Error("Daily gift date unreadable: \"" + Settings::Store().GetString(kLastDayKey, "") +
               "\"; counting again from today");
    m_LastDayCounted = today;
    SaveInfo();
    return;
  }
  long long days = Calendar::WholeDaysBetween(m_LastDayCounted, today);
  if (days < 1 && m_DayCount != 0) return;  // claimed today already, or the clock moved back
  m_FirstDayOfPlay = m_DayCount == 0 && days < 1;
  // The count in memory is the owed day's; the store keeps the last claimed one until Claim.
  m_DayCount = m_DayCount < INT_MAX ? m_DayCount + 1 : m_DayCount;
  m_OwedDay = today;
  m_Owed = true;
  m_IsNewGift = true;
}

bool DailyGift::Claim() {
  if (!m_Owed) return false;
  m_Owed = false;
  m_IsNewGift = false;
  if (m_DayCount < 1) m_DayCount = 1;  // a claim always counts a day
  m_LastDayCounted = m_OwedDay;
  SaveInfo();
  return true;
}

}  // namespace pim
