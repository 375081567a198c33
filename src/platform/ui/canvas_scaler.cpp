// The canvas scaling rule.
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace pim {

// Weights the width and height scales by exponents summing to 1: scales 2 and 8 at weight 0.5 give
// 4. Non-positive sizes return 1, so callers can divide by it.
float CanvasScaler::ScaleFactor(int width, int height) const {
  if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float sw = static_cast<float>(width) / referenceResolution.x;
  float sh = static_cast<float>(height) / referenceResolution.y;
  return std::pow(sw, 1 - m) * std::pow(sh, m);
}

}  // namespace pim
