// Day arithmetic on the proleptic Gregorian calendar and the local clock.
#include "platform/io/calendar.h"

#include <cstdio>
#include <ctime>

#include "platform/base/engine_context.h"

namespace pim {
namespace {

// Turns dates into day counts, converts between ISO 8601 text and date-times, and reports today's
// local date. Differences go through DayNumber, which maps a date to one integer, so the
// subtraction needs no cases for months or leap years. ParseIso8601 checks the shape of the text
// and leaves month lengths and hour ranges to IsValid. DayNumber and FormatIso8601 do not validate
// what they are given.
struct TestingToday {
  std::optional<Date> today;
};

std::optional<Date>& TestToday() { return EngineContext::Current().Get<TestingToday>().today; }

// Reads exactly `width` digits at text[pos].
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int v = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

Date Calendar::Today() {
  if (TestToday()) return *TestToday();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Calendar::SetTodayForTesting(std::optional<Date> today) { TestToday() = today; }

bool Calendar::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Calendar::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month out of range has 0 days, so IsValid refuses any day in it, and the table index stays
  // within 0 to 11.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool Calendar::IsValid(const Date& d) { return d.day >= 1 && d.day <= DaysInMonth(d.year, d.month); }

bool Calendar::IsValid(const DateTime& t) {
  return IsValid(t.date) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
         t.second < 60;
}

long long Calendar::DayNumber(const Date& d) {
  // Counts from March so the leap day ends the year; eras of 400 years repeat exactly.
  long long y = static_cast<long long>(d.year) - (d.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first: y = -1 gives -400 / 400 =
  // -1 and yoe = 399, never a negative yoe.
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long mp = (d.month + 9) % 12;
  // With March as month 0, the fraction gives the days before the month: 0 for March, 31 for
  // April, 61 for May.
  long long doy = (153 * mp + 2) / 5 + d.day - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

long long Calendar::DaysBetween(const Date& from, const Date& to) { return DayNumber(to) - DayNumber(from); }

long long Calendar::WholeDaysBetween(const DateTime& from, const DateTime& to) {
  auto seconds = [](const DateTime& t) {
    return DayNumber(t.date) * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
  };
  // A span of 47 hours gives 1, and one of minus 47 hours gives -1.
  return (seconds(to) - seconds(from)) / 86400;  // integer division truncates toward zero
}

std::optional<DateTime> ParseIso8601(std::string_view text) {
  // Only these two lengths pass, so fractions and zone suffixes are refused and the fixed indexes
  // below stay inside the text.
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  DateTime t{{*year, *month, *day}, 0, 0, 0};
  if (text.size() == 19) {
    auto h = Digits(text, 11, 2), m = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (text[10] != 'T' || text[13] != ':' || text[16] != ':' || !h || !m || !s) return std::nullopt;
    t.hour = *h;
    t.minute = *m;
    t.second = *s;
  }
  if (!Calendar::IsValid(t)) return std::nullopt;
  return t;
}

std::string FormatIso8601(const DateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.date.year, t.date.month, t.date.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace pim
