// The reward coin: bursts out to a nearby point, hangs, dives to the coin counter, goes back to its pool.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/flow/inplace_function.h"

namespace pim {

class RectTransform;
class SpriteRenderer;

// Run once per landed coin. Empty is allowed and skipped.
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
  // The coins of a stored grant this coin shows, from its next flight until it lands (or is switched off
  // mid-air): the counter leaves them out of its figure meanwhile.
  void Carry(int coins);

  void OnEnable() override;
  void OnDisable() override;

  // Coins out of their pool, for the layer that draws them.
  static const std::vector<Flyer*>& Out();
  // Coins in the air now: started and not yet landed.
  static int InFlight() { return s_InFlight; }
  // Coins of stored grants the counter does not show yet: carried by the coins in the air, or held back by
  // a payer whose coins are about to fly (the mystery box while it opens).
  static long long CoinsNotShown() { return s_Carried + s_HeldBack; }
  // Negative to let held coins go, to the coins that now carry them or straight onto the counter.
  static void HoldBack(long long coins) { s_HeldBack += coins; }

 private:
  Coroutine Fly(Vec3 target, FlyerCallback callback, bool rotate, float range, float flyTime1);
  void Land();

  std::size_t m_OutIndex = 0;
  bool m_Out = false;
  bool m_Flying = false;
  int m_Carries = 0;
  static inline int s_InFlight = 0;
  static inline long long s_Carried = 0;
  static inline long long s_HeldBack = 0;
};

// World coordinates of the centre of a UI rect, where coins start from or fly to.
Vec3 WorldPointOf(const RectTransform& rect);

}  // namespace pim
