// Skeleton data lookups and building.
#include "platform/ui/skeleton_data.h"

#include <algorithm>

namespace pim {

// Adds keys to an animation and finds bones and animations by name. Key stretches the duration to
// the latest time, reuses the timeline of the same bone and property or starts one, and returns
// the animation so that calls can be chained.
SkeletonAnimationData& SkeletonAnimationData::Key(int bone, AnimProperty property, float time, float value, Ease ease) {
  duration = std::max(duration, time);
  for (SkeletonTimeline& t : timelines) {
    if (t.bone == bone && t.property == property) {
      t.curve.AddKey(time, value, ease);
      return *this;
    }
  }
  timelines.push_back({bone, property, {}});
  timelines.back().curve.AddKey(time, value, ease);
  return *this;
}

int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// The first match wins; the pointer leads into the vector, so adding animations later may
// invalidate it.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace pim
