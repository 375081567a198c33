// The mystery box's gift: body, lid with its bow, a glow and sparkles, with "gift idle" and "gift open".
#pragma once

#include <memory>

#include "platform/ui/skeleton_data.h"

namespace pim {

struct GiftBoxSprites {
  const Sprite* body = nullptr;
  const Sprite* lid = nullptr;
  const Sprite* sparkle = nullptr;  // a star
  const Sprite* glow = nullptr;     // a soft dot
};

std::shared_ptr<const SkeletonData> MakeGiftBoxSkeleton(const GiftBoxSprites& sprites);

}  // namespace pim
