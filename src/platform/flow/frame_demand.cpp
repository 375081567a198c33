// Collecting what the next frames are wanted for.
#include "platform/flow/frame_demand.h"

#include "platform/flow/time.h"

namespace pim {

void FrameDemand::At(double time) { In(time - Time::timeAsDouble()); }

double FrameDemand::Take() {
  const double due = S().due;
  S().due = kNever;
  return due;
}

}  // namespace pim
