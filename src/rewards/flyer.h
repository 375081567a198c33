// The reward coin: bursts out to a nearby point, hangs, dives to the coin counter, goes back to its pool, pays.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/flow/inplace_function.h"

namespace pim {

class RectTransform;
class SpriteRenderer;

// Run once per landed coin; where the caller credits its share. Empty is allowed and skipped.
using FlyerCallback = InplaceFunction<void()>;

class Flyer : public Component {
 public:
  static constexpr float kHangSeconds = 0.3f;
  static constexpr float kDiveSeconds = 0.5f;
  static constexpr float kSpinSeconds = 1.0f;
  // What every caller in the game passes.
  static constexpr float kRange = 2;
  static constexpr float kFlyTime1 = 4;

  // The coin's picture; drawn above every canvas by the reward layer while the coin is out of its pool.
  SpriteRenderer* m_Renderer = nullptr;

  // Starts the flight on this coin and returns at once. The target is taken now: a moving one is not
  // followed. side and scaleTo are accepted and change nothing.
  void FlyToTargetEXP(Vec3 target, FlyerCallback callback, bool rotate, int side, float scaleTo, float range,
                      float flyTime1);

  void OnEnable() override;
  void OnDisable() override;

  // Coins out of their pool, for the layer that draws them.
  static const std::vector<Flyer*>& Out();
  // Coins in the air now: started and not yet landed.
  static int InFlight() { return s_InFlight; }

 private:
  Coroutine Fly(Vec3 target, FlyerCallback callback, bool rotate, float range, float flyTime1);

  std::size_t m_OutIndex = 0;
  bool m_Out = false;
  bool m_Flying = false;
  static inline int s_InFlight = 0;
};

// World coordinates of the centre of a UI rect, where coins start from or fly to.
Vec3 WorldPointOf(const RectTransform& rect);

}  // namespace pim
