// Picking a baked size and the default font.
#include "platform/ui/ui_font.h"

#include <atomic>
#include <cmath>

#include "platform/base/engine_context.h"

namespace pim {
namespace {

struct DefaultFont {
  UIFont* font = nullptr;
};

UIFont*& DefaultSlot() { return EngineContext::Current().Get<DefaultFont>().font; }

// Index of the size nearest to `pixels` by ratio; a tie goes to the smaller size.
template <class SizeAt>
int NearestByRatio(int count, SizeAt sizeAt, float pixels) {
  int best = 0;
  float bestErr = 1e30f;
  for (int i = 0; i < count; ++i) {
    float s = sizeAt(i);
    if (s <= 0 || pixels <= 0) continue;
    float err = std::fabs(std::log(s / pixels));
    if (err < bestErr) {
      bestErr = err;
      best = i;
    }
  }
  return best;
}

}  // namespace

int UIFont::NearestSize(float pixels) const {
  return NearestByRatio(SizeCount(), [this](int i) { return BakedSize(i); }, pixels);
}

std::vector<int> UIFont::SizesInReach(std::span<const int> ladder, float smallest, float largest, float minScale,
                                      float maxScale) {
  if (smallest <= 0 || largest < smallest || minScale <= 0 || maxScale < minScale) return {ladder.begin(), ladder.end()};
  const int count = static_cast<int>(ladder.size());
  auto at = [&](int i) { return static_cast<float>(ladder[static_cast<std::size_t>(i)]); };
  // Nearest is monotonic in the wanted size, so the reach is one run of the ladder.
  const int first = NearestByRatio(count, at, smallest * minScale);
  const int last = NearestByRatio(count, at, largest * maxScale);
  if (count == 0) return {};
  return {ladder.begin() + first, ladder.begin() + last + 1};
}

void UIFont::GlyphsChanged() {
  static std::atomic<std::uint64_t> next{0};
  m_Version = ++next;
}

UIFont* UIFont::Default() { return DefaultSlot(); }
void UIFont::SetDefault(UIFont* font) { DefaultSlot() = font; }

}  // namespace pim
