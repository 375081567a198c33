// Camera conversions between screen pixels and world units.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/engine_context.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"

namespace pim {
namespace {

// Converts between screen pixels and the world, and keeps the enabled cameras in a list held by
// the current engine context. VisibleHalfHeight reduces both kinds of camera to a half height at z
// = 0, ViewFor turns that into pixels per unit, and Project applies the view to a point. Project
// yields y down while screen points have y up, so WorldToScreenPoint flips the result.
struct EnabledCameras {
  std::vector<Camera*> cameras;
};

std::vector<Camera*>& Enabled() { return EngineContext::Current().Get<EnabledCameras>().cameras; }

// A perspective camera sitting on the world plane is read as the usual 10 units in front of it.
float EyeDistance(float cameraZ) {
  float distance = std::fabs(cameraZ);
  return distance < 1e-4f ? 10.0f : distance;
}

}  // namespace

Camera* Camera::main() {
  auto& cams = Enabled();
  return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& cams = Enabled();
  // Keeps the order of the rest, so main() moves on to the camera enabled next.
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

float Camera::VisibleHalfHeight() const {
  if (orthographic) return orthographicSize;
  return EyeDistance(transform().position().z) * std::tan(fieldOfView * 0.5f * kDegToRad);
}

CameraView Camera::ViewFor(int width, int height) const {
  CameraView view;
  view.width = static_cast<float>(width);
  view.height = static_cast<float>(height);
  view.orthographic = orthographic;
  view.eye = transform().position();
  float half = VisibleHalfHeight();
  // A half height of 9.6 on 1920 pixels gives 1920 / 19.2 = 100.
  view.pixelsPerUnit = half > 0 ? view.height / (2 * half) : 1.0f;
  if (!orthographic) {
    float distance = EyeDistance(view.eye.z);
    // The eye goes to the negative side whatever the sign of z, because Project measures depth
    // towards positive z.
    view.eye.z = -distance;
    // At z = 0 the depth equals distance, so focal / depth gives pixelsPerUnit back.
    view.focal = view.pixelsPerUnit * distance;
  }
  return view;
}

bool CameraView::Project(Vec3 world, Vec2& pixel, float& scale) const {
  scale = pixelsPerUnit;
  if (!orthographic) {
    float depth = world.z - eye.z;
    if (depth <= 1e-3f) return false;
    scale = focal / depth;
  }
  pixel = {width * 0.5f + (world.x - eye.x) * scale, height * 0.5f - (world.y - eye.y) * scale};
  return true;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float half = VisibleHalfHeight();
  float unitsPerPixel = 2 * half / h;
  Vec3 c = transform().position();
  return {c.x + (screen.x - w * 0.5f) * unitsPerPixel, c.y + (screen.y - h * 0.5f) * unitsPerPixel, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  CameraView view = ViewFor(Screen::width(), Screen::height());
  Vec2 pixel;
  float scale = 0;
  // A point at or behind the eye has no pixel; the screen centre is returned instead.
  if (!view.Project(world, pixel, scale)) return {view.width * 0.5f, view.height * 0.5f};
  return {pixel.x, view.height - pixel.y};
}

}  // namespace pim
