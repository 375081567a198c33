// Clock updates, called by the engine at the start of each frame.
#include "platform/flow/time.h"

namespace pim {

void Time::Reset() {
  const float step = S().fixedDelta;
  S() = State{};
  S().fixedDelta = step;
}

void Time::BeginFrame(double now, float delta) {
  State& s = S();
  s.time = now;
  s.delta = delta;
  ++s.frame;
}

}  // namespace pim
