// Two background decorations that move on their own: one rises and turns, one spins in place.
#pragma once

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "rewards/drift_clock.h"

namespace pim {

class Backdrop;

// A drifting shape: rises from y = -10 to 10 at its own speed while turning, then starts again from below, a
// little aside. Under a Backdrop it moves at the backdrop's steps, by whole pixels; on its own, a little every
// frame.
class Atom : public Component {
 public:
  static constexpr float kTop = 10;
  static constexpr float kRestartY = -10;
  static constexpr float kRestartZ = 19;

  float m_RotateSpeed = 10;  // degrees per second; the sign gives the direction
  float m_SpeedUp = 0.5f;    // world units per second
  float m_Origin = 0;

  void Start() override;
  void Update() override;

 private:
  void RandomSpeed();

  const Backdrop* m_Backdrop = nullptr;
  Vec3 m_Position;  // where the rise has got to, before it is put on whole pixels
  float m_Angle = 0;
};

// On the decorations' parent: they show behind the menus and not in play, where shapes drifting behind the
// board's cells and the pieces read as part of the puzzle. It keeps the drift's clock for all of them, and
// holds it while a popup is open.
class Backdrop : public Component {
 public:
  void Update() override;
  const DriftClock& clock() const { return m_Clock; }

 private:
  bool m_Hidden = false;
  DriftClock m_Clock;
};

// A spinner: half a turn per second, clockwise seen from the camera.
class SellRotate : public Component {
 public:
  static constexpr float kDegreesPerSecond = -180;
  void Update() override;
};

}  // namespace pim
