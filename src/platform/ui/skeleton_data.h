// Bones with sprites and named animations that key them: the data a skeleton view plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/animation_clip.h"

namespace pim {

struct SkeletonBone {
  std::string name;
  int parent = -1;  // earlier bone, or -1 for the root
  const Sprite* sprite = nullptr;  // null draws nothing (a pure joint) unless color is set opaque with size
  Vec2 size;        // skeleton units
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  // Setup pose, relative to the parent bone.
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  float alpha = 1;
};

// A timeline keys one bone: positions and rotation add to the setup pose, scales multiply it, alpha replaces it.
struct SkeletonTimeline {
  int bone = 0;
  AnimProperty property = AnimProperty::PositionY;
  AnimationCurve curve;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonTimeline> timelines;

  SkeletonAnimationData& Key(int bone, AnimProperty property, float time, float value, Ease ease = Ease::Linear);
};

struct SkeletonData {
  std::vector<SkeletonBone> bones;  // drawn in this order
  std::vector<SkeletonAnimationData> animations;
  Vec2 designSize{100, 100};  // fitted into the view's rect
  Vec2 origin{0.5f, 0.0f};    // where skeleton (0, 0) sits in the design box, 0..1

  int FindBone(std::string_view name) const;
  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
};

}  // namespace pim
