// Scales a canvas of reference units to the screen: matching its width, its height or a blend of both, or
// fitting the reference inside it, turned to the screen's orientation if asked.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace pim {

class CanvasScaler : public Component {
 public:
  enum class Mode {
    MatchWidthOrHeight,  // by matchWidthOrHeight
    Fit,                 // the whole reference rect stays on screen, one side exactly
    FitTurned,           // the same, the reference turned on its side when the screen is wider than tall
  };

  Mode mode = Mode::MatchWidthOrHeight;
  Vec2 referenceResolution{1080, 1920};
  // 0 matches the screen width, 1 its height. The blend is linear in log space:
  // scale = (w / refW)^(1 - m) * (h / refH)^m, so a weight of 0.5 is the geometric mean of the two scales.
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit for a screen of w by h pixels.
  float ScaleFactor(int width, int height) const;
  // The reference rect as this mode lays it on a screen of w by h (FitTurned turns it for a wide screen).
  Vec2 ReferenceFor(int width, int height) const;

  // Pixels per unit of a reference rect fitted inside the screen, turned first when turned is set and the
  // screen is wider than tall: the rule of the game's canvases, for code that needs it without one.
  static float FitScale(int width, int height, Vec2 reference, bool turned);
};

}  // namespace pim
