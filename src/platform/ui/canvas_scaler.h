// Scales a canvas of reference units to the screen, matching its width, its height or a blend of both.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace pim {

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  // 0 matches the screen width, 1 its height. The blend is linear in log space:
  // scale = (w / refW)^(1 - m) * (h / refH)^m, so a weight of 0.5 is the geometric mean of the two scales.
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit for a screen of w by h pixels.
  float ScaleFactor(int width, int height) const;
};

}  // namespace pim
