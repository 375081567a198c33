// The game's shared random generator, one per engine context, so every test starts from the same seed.
#include "platform/flow/random.h"

#include "platform/base/engine_context.h"

namespace pim {
namespace {

struct SharedRng {
  Rng rng;
};

}  // namespace

Rng& Random::Shared() { return EngineContext::Current().Get<SharedRng>().rng; }

}  // namespace pim
