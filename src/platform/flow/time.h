// The clock every component reads: time since start, frame time, fixed step. The engine drives it.
#pragma once

#include <cstdint>

namespace pim {

class Time {
 public:
  static float time() { return static_cast<float>(s_Time); }
  static double timeAsDouble() { return s_Time; }
  // Inside FixedUpdate this is the fixed step, as physics-style code expects.
  static float deltaTime() { return s_InFixed ? s_FixedDelta : s_Delta; }
  static float fixedDeltaTime() { return s_FixedDelta; }
  static std::uint64_t frameCount() { return s_Frame; }
  static std::uint64_t fixedStepCount() { return s_FixedSteps; }

  // Engine side.
  static void Reset();
  static void BeginFrame(double now, float delta);
  static void SetFixedDeltaTime(float step) { s_FixedDelta = step; }
  static void SetInFixedStep(bool inFixed) { s_InFixed = inFixed; }
  static void CountFixedStep() { ++s_FixedSteps; }

 private:
  static inline double s_Time = 0;
  static inline float s_Delta = 0;
  static inline float s_FixedDelta = 0.02f;
  static inline std::uint64_t s_Frame = 0;
  static inline std::uint64_t s_FixedSteps = 0;
  static inline bool s_InFixed = false;
};

}  // namespace pim
