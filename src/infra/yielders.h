// Cached wait objects, so a repeated wait of a sequence allocates nothing after its first use.
#pragma once

#include <map>
#include <memory>

#include "platform/flow/coroutine.h"

namespace pim {

class Yielders {
 public:
  static const WaitForSeconds& Get(float seconds);
  static const WaitForEndOfFrame& EndOfFrame() { return _endOfFrame; }
  static const WaitForFixedUpdate& FixedStep() { return _fixedStep; }
  static const WaitForSeconds& ExplosionStep() { return Get(0.05f); }
  static std::size_t CachedCount();

 private:
  // Node-based, so handed-out references stay valid as the cache grows.
  static std::map<float, WaitForSeconds>& _timeInterval();
  static inline WaitForEndOfFrame _endOfFrame;
  static inline WaitForFixedUpdate _fixedStep;
};

}  // namespace pim
