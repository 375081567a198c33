// Repeated log lines: shown a few times, then counted, and the count is never lost.
#include "platform/base/log.h"

#include <gtest/gtest.h>

#include <string>

namespace pim {
namespace {

// Repeats log lines and checks what reaches two views of the log: one thinned for display, one
// given each call. In the thinned view a text is passed on at first, then counted, and its total
// is out by the time of a flush. The console switch is shared state, so each test that turns it
// off turns it on again.
TEST(Log, AFloodOfOneLineIsCountedNotShownEvenWhenInterleaved) {
  Log::SetConsoleEnabled(false);
  CaptureLogSink log(CaptureLogSink::View::AsShown);
  for (int i = 0; i < 255968; ++i) {
    Log::Error("Cannot find position for block");
    if (i % 2 == 0) Log::Info("Color: 9");
  }
  Log::Info("First frame presented after 12 ms");
  Log::Flush();
  Log::SetConsoleEnabled(true);

  EXPECT_EQ(log.Count("Cannot find position for block"), 3 + 1 + 5 + 1);  // shown, counting starts, 10 … 1e5, total
  EXPECT_TRUE(log.ContainsError("Cannot find position for block (100000 times so far)"));
  EXPECT_TRUE(log.ContainsError("Cannot find position for block (255968 times in all)"));
  EXPECT_TRUE(log.Contains("Color: 9 (127984 times in all)"));
  EXPECT_EQ(log.Count("First frame presented after 12 ms"), 1);
  // The two repeated texts give 10 lines each and the frame line one more, 21 in all.
  EXPECT_LT(log.Lines().size(), 30u);
  EXPECT_EQ(log.Lines()[0].text, "Cannot find position for block");
}

TEST(Log, CountsOfForgottenLinesAreReportedBeforeTheyAreDropped) {
  Log::SetConsoleEnabled(false);
  CaptureLogSink log(CaptureLogSink::View::AsShown);
  for (int i = 0; i < 7; ++i) Log::Info("Settings write failed");
  // Enough other lines to push the first one out of memory.
  for (int i = 0; i < 600; ++i) Log::Info("line " + std::to_string(i));
  Log::Flush();
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains("Settings write failed (7 times in all)"));
  // Seven repeats stay below the first milestone of 10, so this is three shown, one counting note
  // and one total. A total given both on dropping and on flushing would make 6.
  EXPECT_EQ(log.Count("Settings write failed"), 3 + 1 + 1);
}

TEST(Log, ACaptureOfEveryLineSeesEveryRepeat) {
  Log::SetConsoleEnabled(false);
  CaptureLogSink shown(CaptureLogSink::View::AsShown);
  CaptureLogSink every;
  for (int i = 0; i < 10; ++i) Log::Info("Fetching data...");
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(every.Count("Fetching data..."), 10);
  // Nothing is flushed before this check, so the fifth line is the count at the 10th repeat, not a
  // total.
  EXPECT_EQ(shown.Count("Fetching data..."), 3 + 1 + 1);
}

}  // namespace
}  // namespace pim
