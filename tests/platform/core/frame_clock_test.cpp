// The frame clock after a stall: fixed steps catch up only so far, and a long frame counts only so long.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/flow/time.h"

namespace pim {
namespace {

// A clock the test sets by hand, so a frame can take as long as a stall does.
class StallingBackend : public HeadlessBackend {
 public:
  double Now() override { return now; }
  double now = 0;
};

class FixedCounter : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

struct Stall {
  const char* what;
  EngineOptions options;
  double seconds;
  int stepsInTheStall;    // fixed steps of the frame that took `seconds`
  float frameTime;        // what Time::deltaTime said of it
  int mostStepsAfter;     // most fixed steps in any of the ordinary frames that follow
};

TEST(FrameClockTest, AStallNeverSnowballs) {
  const Stall cases[] = {
      // 0.25 s of frame time would want 12 steps: five run, and the rest is dropped, not carried on.
      {"catch-up cap", {0.02f, 5, 0.25f}, 1.0, 5, 0.25f, 1},
      // With room for every step, a ten-second stall still counts as a quarter second.
      {"frame-time cap", {0.02f, 100, 0.25f}, 10.0, 12, 0.25f, 1},
  };
  for (const Stall& c : cases) {
    SCOPED_TRACE(c.what);
    StallingBackend backend;
    Engine engine(backend, c.options);
    auto* counter = engine.scene().CreateObject("counter")->AddComponent<FixedCounter>();
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 10; ++i) {
      backend.now += frame;
      engine.Step();
    }
    counter->steps = 0;
    backend.now += c.seconds;
    engine.Step();
    EXPECT_EQ(counter->steps, c.stepsInTheStall);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.frameTime);
    for (int i = 0; i < 4; ++i) {
      counter->steps = 0;
      backend.now += frame;
      engine.Step();
      EXPECT_LE(counter->steps, c.mostStepsAfter) << "frame " << i << " after the stall";
    }
  }
}

}  // namespace
}  // namespace pim
