// Camera conversions between screen pixels and world units.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/game_object.h"

namespace pim {
namespace {

std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  auto& cams = Enabled();
  return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& cams = Enabled();
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

float Camera::VisibleHalfHeight() const {
  if (orthographic) return orthographicSize;
  float distance = std::fabs(transform().position().z);
  if (distance < 1e-4f) distance = 10.0f;
  return distance * std::tan(fieldOfView * 0.5f * kDegToRad);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float half = VisibleHalfHeight();
  float unitsPerPixel = 2 * half / h;
  Vec3 c = transform().position();
  return {c.x + (screen.x - w * 0.5f) * unitsPerPixel, c.y + (screen.y - h * 0.5f) * unitsPerPixel, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float half = VisibleHalfHeight();
  float pixelsPerUnit = h / (2 * half);
  Vec3 c = transform().position();
  return {w * 0.5f + (world.x - c.x) * pixelsPerUnit, h * 0.5f + (world.y - c.y) * pixelsPerUnit};
}

}  // namespace pim
