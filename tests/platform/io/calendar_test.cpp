// Day arithmetic, the controllable today and ISO 8601 text.
#include "platform/io/calendar.h"

#include <gtest/gtest.h>

#include <ctime>

namespace pim {
namespace {

TEST(Calendar, DaysBetweenAcrossMonthsLeapYearsAndYearEnds) {
  struct Case {
    Date from, to;
    // Signed: positive when the second date is the later one.
    long long days;
  };
  // Century years are leap only when divisible by 400, so 28 February to 1 March is 1 day in 1900
  // but 2 in 2000. From 31 January to 1 March 2026 is 28 days of February plus 1, which makes 29.
  const Case cases[] = {
      {{2026, 12, 31}, {2027, 1, 1}, 1},     {{2027, 1, 1}, {2026, 12, 31}, -1},
      {{2024, 2, 28}, {2024, 3, 1}, 2},      {{2023, 2, 28}, {2023, 3, 1}, 1},
      {{1900, 2, 28}, {1900, 3, 1}, 1},      {{2000, 2, 28}, {2000, 3, 1}, 2},
      {{2026, 1, 31}, {2026, 3, 1}, 29},     {{2024, 1, 1}, {2025, 1, 1}, 366},
      {{1970, 1, 1}, {2026, 12, 17}, 20804}, {{1, 1, 1}, {9999, 12, 31}, 3652058},
      {{2026, 12, 17}, {2026, 12, 17}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Calendar::DaysBetween(c.from, c.to), c.days)
        << c.from.year << "-" << c.from.month << "-" << c.from.day << " to " << c.to.year << "-" << c.to.month << "-"
        << c.to.day;
  }
}

TEST(Calendar, ConsecutiveDatesHaveConsecutiveDayNumbers) {
  // The walk from 1599 into 2401 spans more than a full 400-year leap cycle, with 1600, 2000 and
  // 2400 as leap centuries and the others between them as common years.
  Date d{1599, 1, 1};
  long long n = Calendar::DayNumber(d);
  while (d.year < 2401) {
    if (++d.day > Calendar::DaysInMonth(d.year, d.month)) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
    // Fatal, because one wrong day would make the hundreds of thousands after it fail as well.
    ASSERT_EQ(Calendar::DayNumber(d), ++n) << d.year << "-" << d.month << "-" << d.day;
  }
}

TEST(Calendar, WholeDaysTruncateTowardZero) {
  EXPECT_EQ(Calendar::WholeDaysBetween({{2026, 12, 17}, 0, 0, 0}, {{2026, 12, 18}, 23, 59, 59}), 1);
  // The dates differ but only two hours pass, so no whole day is counted.
  EXPECT_EQ(Calendar::WholeDaysBetween({{2026, 12, 17}, 23, 0, 0}, {{2026, 12, 18}, 1, 0, 0}), 0);
  EXPECT_EQ(Calendar::WholeDaysBetween({{2026, 12, 18}, 12, 0, 0}, {{2026, 12, 17}, 13, 0, 0}), 0);
  // This is 47 hours backwards: truncation gives -1 where rounding down would give -2.
  EXPECT_EQ(Calendar::WholeDaysBetween({{2026, 12, 18}, 12, 0, 0}, {{2026, 12, 16}, 13, 0, 0}), -1);
}

TEST(Calendar, TodayFollowsTheTestDateThenTheClock) {
  Calendar::SetTodayForTesting(Date{2026, 12, 17});
  EXPECT_EQ(Calendar::Today(), (Date{2026, 12, 17}));
  // Hands control back to the real clock, for the checks below and for later tests in the process.
  Calendar::SetTodayForTesting(std::nullopt);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The result counts years from 1900 and months from 0, hence the two corrections in the
  // comparison below.
  localtime_r(&now, &local);
  Date today = Calendar::Today();
  // The clock may cross midnight between the two reads.
  EXPECT_LE(std::abs(Calendar::DaysBetween({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, today)), 1);
}

// Two forms are accepted: a date alone, which means midnight, and a date and time joined by T.
TEST(Calendar, Iso8601ParsesStrictly) {
  EXPECT_EQ(ParseIso8601("2026-12-17"), (DateTime{{2026, 12, 17}, 0, 0, 0}));
  EXPECT_EQ(ParseIso8601("2024-02-29T23:59:59"), (DateTime{{2024, 2, 29}, 23, 59, 59}));
  EXPECT_EQ(FormatIso8601({{2026, 3, 5}, 7, 8, 9}), "2026-03-05T07:08:09");
  // Among the refused are hour 24, 29 February in a common year, a space in place of T, a
  // one-digit month, a sign, a zone suffix and a date without dashes.
  for (const char* bad : {"", "2026-12-17T24:00:00", "2026-02-29", "2026-12-17 00:00:00", "2026-1-17",
                          "+2026-12-17", "2026-12-17Z", "2026-12-17T00:00:00Z", "2026-13-01", "20261217"}) {
    EXPECT_FALSE(ParseIso8601(bad)) << bad;
  }
}

}  // namespace
}  // namespace pim
