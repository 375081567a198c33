// The view onto the world: orthographic half-height or perspective field of view, screen <-> world.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace pim {

// How a camera maps the world onto a target of a given size in pixels, in draw-list space (y down).
struct CameraView {
  Vec3 eye;
  float width = 0, height = 0;
  bool orthographic = true;
  float pixelsPerUnit = 1;  // orthographic; perspective: at the world plane z = 0
  float focal = 1;          // perspective: pixels per unit times distance

  // False when the point lies at or behind the eye. scale is pixels per world unit at that depth.
  bool Project(Vec3 world, Vec2& pixel, float& scale) const;
};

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
  CameraView ViewFor(int width, int height) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pim
