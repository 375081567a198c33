// The game's shared random generator, one per engine context, so every test starts from the same seed.
#include "platform/base/random.h"

#include <chrono>
#include <exception>
#include <random>

#include "platform/base/engine_context.h"

namespace pim {
namespace {

struct SharedRng {
  Rng rng;
};

}  // namespace

std::uint64_t Random::SystemSeed() {
  try {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // No entropy source: the clock still differs from one launch to the next.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

Rng& Random::Shared() { return EngineContext::Current().Get<SharedRng>().rng; }

}  // namespace pim
