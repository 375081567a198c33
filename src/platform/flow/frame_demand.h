// What the frames to come are wanted for, so that a loop with nothing to show can sleep until it is due.
#pragma once

#include <limits>

#include "platform/base/engine_context.h"

namespace pim {

// Whatever moves or waits on the clock outside the engine's own sequences and tweens says so here, each frame
// it is under way (from its Update) and whenever something outside starts it (a call that sets it going).
// The engine reads what was asked at the end of each frame and starts again from nothing.
class FrameDemand {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // Something moves: the next frame is wanted.
  static void NextFrame() { S().due = 0; }
  // Something happens once this many seconds of the frame clock have passed.
  static void In(double seconds) {
    if (seconds < S().due) S().due = seconds > 0 ? seconds : 0;
  }
  // Something happens when the frame clock (Time::timeAsDouble) reaches this time.
  static void At(double time);

  // Engine side: seconds until the earliest thing asked for (0: the next frame; kNever: nothing), and a
  // fresh start for the next frame.
  static double Take();

 private:
  struct State {
    double due = kNever;
  };
  static State& S() { return EngineContext::Current().Get<State>(); }
};

}  // namespace pim
