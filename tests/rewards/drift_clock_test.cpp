// The backdrop's drift: steps at moments every shape shares, a rest a while after the last touch, and a
// gentle start at the next one, never a leap.
#include "rewards/drift_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pim {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Drift {
  DriftClock clock;
  double now = 0;
  int steps = 0;
  double moved = 0;   // seconds of motion at full pace, summed over the steps
  double largest = 0;  // the largest single step

  // Frames at 60 a second for this long; a touch on the first of them when asked.
  void Run(double seconds, bool touch = false) {
    for (double end = now + seconds; now < end - 1e-9; touch = false) {
      now += kFrame;
      if (!clock.Advance(now, touch)) continue;
      ++steps;
      moved += clock.drift();
      largest = std::max(largest, static_cast<double>(clock.drift()));
    }
  }
  void Reset() { steps = 0, moved = 0, largest = 0; }
};

TEST(DriftClockTest, StepsTenTimesASecondAtFullPaceWhileTouchedLately) {
  Drift d;
  d.Run(1);
  d.Reset();
  d.Run(5);
  EXPECT_NEAR(d.steps, 50, 1);
  EXPECT_NEAR(d.moved, 5, 0.1) << "the steps add up to the time they cover";
  EXPECT_LE(d.largest, 2 * DriftClock::kStepSeconds + 1e-6);
  const double next = d.clock.nextStep();
  EXPECT_GT(next, d.now);
  EXPECT_LE(next, d.now + DriftClock::kStepSeconds + 1e-9) << "the next step is due within a step";
}

TEST(DriftClockTest, ComesToRestUntouchedAndWakesGentlyAtTheNextTouch) {
  Drift d;
  d.Run(DriftClock::kAwakeSeconds);
  d.Reset();
  d.Run(DriftClock::kSettleSeconds + 0.5);
  // Slowing from full pace to none along a smooth curve covers half of the time it takes.
  EXPECT_NEAR(d.moved, DriftClock::kSettleSeconds / 2, 0.1);
  EXPECT_TRUE(std::isinf(d.clock.nextStep())) << "at rest nothing is due";
  d.Reset();
  d.Run(60);
  EXPECT_EQ(d.moved, 0);

  // A touch after a minute at rest: the first steps barely move, and full pace comes back over the settle time.
  d.Reset();
  d.Run(0.2, true);
  EXPECT_FALSE(std::isinf(d.clock.nextStep()));
  EXPECT_LT(d.largest, 0.01) << "no leap for the minute slept";
  d.Run(DriftClock::kSettleSeconds);
  EXPECT_NEAR(d.clock.Pace(d.now), 1, 1e-9);
}

TEST(DriftClockTest, HeldBehindAPopupNothingMovesOrIsDueAndItGoesOnWithoutALeap) {
  Drift d;
  d.Run(1);
  for (int i = 0; i < 120; ++i) {
    d.now += kFrame;
    EXPECT_FALSE(d.clock.Advance(d.now, false, true));
    EXPECT_TRUE(std::isinf(d.clock.nextStep()));
  }
  d.Reset();
  d.Run(0.5);
  EXPECT_LE(d.largest, DriftClock::kStepSeconds + 1e-6) << "the two seconds held are not made up for";
  EXPECT_NEAR(d.moved, 0.5, DriftClock::kStepSeconds);
}

TEST(DriftClockTest, ATouchWhileSlowingGoesOnFromThePaceItHad) {
  Drift d;
  d.Run(DriftClock::kAwakeSeconds + DriftClock::kSettleSeconds / 2);
  const double before = d.clock.Pace(d.now);
  ASSERT_GT(before, 0.1);
  ASSERT_LT(before, 0.9);
  d.Run(kFrame, true);
  EXPECT_NEAR(d.clock.Pace(d.now), before, 0.05) << "neither a jump to full pace nor a drop to none";
  d.Run(DriftClock::kSettleSeconds);
  EXPECT_NEAR(d.clock.Pace(d.now), 1, 1e-9);
}

}  // namespace
}  // namespace pim
