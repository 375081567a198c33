// Clock updates, called by the engine at the start of each frame.
#include "platform/flow/time.h"

namespace pim {

void Time::Reset() {
  s_Time = 0;
  s_Delta = 0;
  s_Frame = 0;
  s_FixedSteps = 0;
  s_InFixed = false;
}

void Time::BeginFrame(double now, float delta) {
  s_Time = now;
  s_Delta = delta;
  ++s_Frame;
}

}  // namespace pim
