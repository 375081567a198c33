// The view onto the world: orthographic half-height or perspective field of view, screen <-> world.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pim {

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 9.6f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees, when not orthographic
  Color backgroundColor = Color::Hex(0x1E2A3A);

  // The first enabled camera of the active objects; cameras register themselves when enabled.
  static Camera* main();

  // Screen pixels (origin bottom left) to the world plane z = 0, and back.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // Half the visible height at the world plane z = 0.
  float VisibleHalfHeight() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pim
