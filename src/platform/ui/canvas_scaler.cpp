// The canvas scaling rules.
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace pim {
namespace {

// Turns a screen size and a reference resolution into pixels per canvas unit, by fitting the
// reference inside the screen or by blending the two side ratios. Sizes of zero or less give 1, so
// the canvas can divide by the result.
bool Usable(int width, int height, Vec2 reference) {
  return width > 0 && height > 0 && reference.x > 0 && reference.y > 0;
}

// On a 1920 by 1000 screen, 1080 by 1920 becomes 1920 by 1080. A square counts as tall.
Vec2 Turned(Vec2 reference, int width, int height) {
  const bool wide = width > height, wideReference = reference.x > reference.y;
  return wide == wideReference ? reference : Vec2{reference.y, reference.x};
}

}  // namespace

float CanvasScaler::FitScale(int width, int height, Vec2 reference, bool turned) {
  if (!Usable(width, height, reference)) return 1;
  const Vec2 r = turned ? Turned(reference, width, height) : reference;
  // The smaller ratio keeps both sides on screen.
  return std::min(static_cast<float>(width) / r.x, static_cast<float>(height) / r.y);
}

Vec2 CanvasScaler::ReferenceFor(int width, int height) const {
  return mode == Mode::FitTurned ? Turned(referenceResolution, width, height) : referenceResolution;
}

float CanvasScaler::ScaleFactor(int width, int height) const {
  if (!Usable(width, height, referenceResolution)) return 1;
  if (mode != Mode::MatchWidthOrHeight) return FitScale(width, height, referenceResolution, mode == Mode::FitTurned);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float sw = static_cast<float>(width) / referenceResolution.x;
  float sh = static_cast<float>(height) / referenceResolution.y;
  // Ratios 4 and 1 at weight 0.5 give 2, not 2.5.
  return std::pow(sw, 1 - m) * std::pow(sh, m);
}

}  // namespace pim
