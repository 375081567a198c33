// Version-4 UUIDs from a SplitMix64 stream.
#include "platform/services/uuid.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace pim {
namespace {

// Turns a 64-bit state into UUID text. Each draw advances the caller's state, so successive UUIDs
// differ; two threads must not share one state without a lock.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::string MakeUuid(std::uint64_t& state) {
  std::uint64_t hi = SplitMix(state), lo = SplitMix(state);
  // Bits 12 to 15 become 4, so the third group starts with 4; the fourth starts with 8, 9, a or b.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return text;
}

std::uint64_t SeedForUuids() {
  std::random_device entropy;
  // Each draw gives 32 bits; the cast must precede the shift, or the high half would be lost.
  return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy() ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace pim
