// Calendar dates and times of day (proleptic Gregorian), today's local date, ISO 8601 text.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace pim {

struct Date {
  int year = 1970;
  int month = 1;
  int day = 1;
  auto operator<=>(const Date&) const = default;
};

struct DateTime {
  Date date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  auto operator<=>(const DateTime&) const = default;
};

class Calendar {
 public:
  // Today's local date; a date set for testing replaces the device clock until cleared with nullopt.
  static Date Today();
  static void SetTodayForTesting(std::optional<Date> today);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static bool IsValid(const Date& d);
  static bool IsValid(const DateTime& t);
  // Days since 1970-01-01 (negative before), exact for any year.
  static long long DayNumber(const Date& d);
  // to minus from in days.
  static long long DaysBetween(const Date& from, const Date& to);
  // to minus from in whole days, truncated toward zero.
  static long long WholeDaysBetween(const DateTime& from, const DateTime& to);
  static DateTime Midnight(const Date& d) { return {d, 0, 0, 0}; }
};

// "2026-12-17" or "2026-12-17T00:00:00"; the whole text must match and name a real date and time.
std::optional<DateTime> ParseIso8601(std::string_view text);
// "2026-12-17T00:00:00".
std::string FormatIso8601(const DateTime& t);

}  // namespace pim
