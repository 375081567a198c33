// The game's shared random generator.
#include "platform/flow/random.h"

namespace pim {

Rng& Random::Shared() {
  static Rng rng;
  return rng;
}

}  // namespace pim
