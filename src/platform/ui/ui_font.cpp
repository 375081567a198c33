// Picking a baked size and the default font.
#include "platform/ui/ui_font.h"

#include <cmath>

#include "platform/base/engine_context.h"

namespace pim {
namespace {

struct DefaultFont {
  UIFont* font = nullptr;
};

UIFont*& DefaultSlot() { return EngineContext::Current().Get<DefaultFont>().font; }

}  // namespace

int UIFont::NearestSize(float pixels) const {
  int best = 0;
  float bestErr = 1e30f;
  for (int i = 0; i < SizeCount(); ++i) {
    float s = BakedSize(i);
    if (s <= 0 || pixels <= 0) continue;
    float err = std::fabs(std::log(s / pixels));
    if (err < bestErr) {
      bestErr = err;
      best = i;
    }
  }
  return best;
}

UIFont* UIFont::Default() { return DefaultSlot(); }
void UIFont::SetDefault(UIFont* font) { DefaultSlot() = font; }

}  // namespace pim
