// The clock every component reads: time since start, frame time, fixed step. The engine drives it.
#pragma once

#include <cstdint>

#include "platform/base/engine_context.h"

namespace pim {

class Time {
 public:
  static float time() { return static_cast<float>(S().time); }
  static double timeAsDouble() { return S().time; }
  // Inside FixedUpdate this is the fixed step, as physics-style code expects.
  static float deltaTime() {
    const State& s = S();
    return s.inFixed ? s.fixedDelta : s.delta;
  }
  static float fixedDeltaTime() { return S().fixedDelta; }
  static std::uint64_t frameCount() { return S().frame; }
  static std::uint64_t fixedStepCount() { return S().fixedSteps; }

  // Engine side.
  static void Reset();
  static void BeginFrame(double now, float delta);
  static void SetFixedDeltaTime(float step) { S().fixedDelta = step; }
  static void SetInFixedStep(bool inFixed) { S().inFixed = inFixed; }
  static void CountFixedStep() { ++S().fixedSteps; }

 private:
  struct State {
    double time = 0;
    float delta = 0;
    float fixedDelta = 0.02f;
    std::uint64_t frame = 0;
    std::uint64_t fixedSteps = 0;
    bool inFixed = false;
  };
  static State& S() { return EngineContext::Current().Get<State>(); }
};

}  // namespace pim
