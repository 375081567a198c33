// Random version-4 UUIDs for the analytics queues: event ids the collector deduplicates on, install ids.
#pragma once

#include <cstdint>
#include <string>

namespace pim {

// From a 64-bit state the caller keeps, seeded once from SeedForUuids.
std::string MakeUuid(std::uint64_t& state);
// The system's entropy mixed with the clock.
std::uint64_t SeedForUuids();

}  // namespace pim
