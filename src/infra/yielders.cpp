// The wait cache.
#include "infra/yielders.h"

namespace pim {

// Keeps one wait object per distinct number of seconds in a static map; Get adds a missing one and
// returns a reference to it.
std::map<float, WaitForSeconds>& Yielders::_timeInterval() {
  static std::map<float, WaitForSeconds> cache;
  return cache;
}

const WaitForSeconds& Yielders::Get(float seconds) {
  auto& cache = _timeInterval();
  auto it = cache.find(seconds);
  if (it == cache.end()) it = cache.emplace(seconds, WaitForSeconds{seconds}).first;
  return it->second;
}

std::size_t Yielders::CachedCount() { return _timeInterval().size(); }

}  // namespace pim
