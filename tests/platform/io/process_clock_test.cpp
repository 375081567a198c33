// The process clock reads the kernel's record of the start: a small, growing age, never a time since boot.
#include <gtest/gtest.h>

#include "platform/io/process_clock.h"

namespace pim {
namespace {

TEST(ProcessClockTest, CountsFromTheStartOfThisProcess) {
  const double first = ProcessClock::SinceStart();
  EXPECT_GT(first, 0.0);
  // A test program is minutes old at most; the time since boot or the epoch would be far larger.
  EXPECT_LT(first, 3600.0);
  EXPECT_GE(ProcessClock::SinceStart(), first);
}

}  // namespace
}  // namespace pim
