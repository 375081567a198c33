// The gift box rig and its two animations, in skeleton units with (0, 0) at the box's bottom centre.
#include "art/gift_box_skeleton.h"

namespace pim {

// Builds the gift box as a flat list of bones, then appends an idle and an opening animation that
// address those bones by index. A parent must be added before its children, because a child needs
// the index its parent got. Body and lid hang from the box bone, so keys on box are for both
// together, while glow and sparkles hang from root and stay out of its bob and squash. Lid keys
// start at 0 though the lid rests at 186: position keys are offsets from the rest position.
std::shared_ptr<const SkeletonData> MakeGiftBoxSkeleton(const GiftBoxSprites& s) {
  auto d = std::make_shared<SkeletonData>();
  d->designSize = {440, 480};
  d->origin = {0.5f, 0.08f};
  auto bone = [&](const char* name, int parent, const Sprite* sprite, Vec2 size, Vec2 pivot, Vec2 pos, float alpha = 1) {
    SkeletonBone b;
    b.name = name;
    b.parent = parent;
    b.sprite = sprite;
    b.size = size;
    b.pivot = pivot;
    b.position = pos;
    b.alpha = alpha;
    d->bones.push_back(b);
    // The index serves as parent number and as key target, so a bone must not be inserted or
    // removed once later ones exist.
    return static_cast<int>(d->bones.size() - 1);
  };
  const int root = bone("root", -1, nullptr, {}, {}, {});
  // Alpha 0 at rest keeps the glow hidden during idle, which has no keys for it.
  const int glow = bone("glow", root, s.glow, {460, 460}, {0.5f, 0.5f}, {0, 200}, 0);
  // Indexed afresh instead of through a kept reference, since push_back may move the bones.
  d->bones[static_cast<std::size_t>(glow)].color = Color::Hex(0xFFF2B0);
  const int box = bone("box", root, nullptr, {}, {}, {});
  bone("body", box, s.body, {280, 200}, {0.5f, 0}, {0, 0});
  // The body is 200 high and the lid's bottom edge sits at 186, so they overlap by 14 units and
  // show no gap.
  const int lid = bone("lid", box, s.lid, {312, 144}, {0.5f, 0}, {0, 186});
  const Vec2 sparkleAt[4] = {{-170, 250}, {165, 290}, {-95, 400}, {110, 420}};
  int sparkles[4];
  for (int i = 0; i < 4; ++i) {
    static const char* names[4] = {"sparkle1", "sparkle2", "sparkle3", "sparkle4"};
    sparkles[i] = bone(names[i], root, s.sparkle, {64, 64}, {0.5f, 0.5f}, sparkleAt[i], 0);
  }

  SkeletonAnimationData idle;
  idle.name = "gift idle";
  // Each idle track ends at 1.6 on the value it began with, so a repeat does not jump. The box
  // sways once to each side during one bob.
  idle.Key(box, AnimProperty::PositionY, 0, 0, Ease::InOutSine).Key(box, AnimProperty::PositionY, 0.8f, 14, Ease::InOutSine)
      .Key(box, AnimProperty::PositionY, 1.6f, 0);
  idle.Key(box, AnimProperty::Rotation, 0, 0, Ease::InOutSine).Key(box, AnimProperty::Rotation, 0.4f, 2.5f, Ease::InOutSine)
      .Key(box, AnimProperty::Rotation, 0.8f, 0, Ease::InOutSine).Key(box, AnimProperty::Rotation, 1.2f, -2.5f, Ease::InOutSine)
      .Key(box, AnimProperty::Rotation, 1.6f, 0);
  // The lid rests until 0.9, hops 12 units and is down again at 1.2.
  idle.Key(lid, AnimProperty::PositionY, 0, 0).Key(lid, AnimProperty::PositionY, 0.9f, 0, Ease::OutQuad)
      .Key(lid, AnimProperty::PositionY, 1.05f, 12, Ease::InQuad).Key(lid, AnimProperty::PositionY, 1.2f, 0)
      .Key(lid, AnimProperty::PositionY, 1.6f, 0);
  d->animations.push_back(std::move(idle));

  SkeletonAnimationData open;
  open.name = "gift open";
  // Idle moves these two properties and the opening does not, so they are pinned to rest here.
  open.Key(box, AnimProperty::PositionY, 0, 0).Key(box, AnimProperty::Rotation, 0, 0);
  // Height and width move against each other: 0.86 high with 1.08 wide at 0.15, then 1.06 with
  // 0.97 at 0.3.
  open.Key(box, AnimProperty::ScaleY, 0, 1, Ease::OutQuad).Key(box, AnimProperty::ScaleY, 0.15f, 0.86f, Ease::OutQuad)
      .Key(box, AnimProperty::ScaleY, 0.3f, 1.06f, Ease::InOutSine).Key(box, AnimProperty::ScaleY, 0.45f, 1);
  open.Key(box, AnimProperty::ScaleX, 0, 1, Ease::OutQuad).Key(box, AnimProperty::ScaleX, 0.15f, 1.08f, Ease::OutQuad)
      .Key(box, AnimProperty::ScaleX, 0.3f, 0.97f, Ease::InOutSine).Key(box, AnimProperty::ScaleX, 0.45f, 1);
  // The lid waits until 0.15, the lowest point of the squash, so the box seems to throw it off.
  open.Key(lid, AnimProperty::PositionY, 0, 0).Key(lid, AnimProperty::PositionY, 0.15f, 0, Ease::OutCubic)
      .Key(lid, AnimProperty::PositionY, 0.6f, 210, Ease::OutQuad).Key(lid, AnimProperty::PositionY, 1.4f, 240);
  open.Key(lid, AnimProperty::PositionX, 0, 0).Key(lid, AnimProperty::PositionX, 0.15f, 0, Ease::OutCubic)
      .Key(lid, AnimProperty::PositionX, 0.6f, -60, Ease::OutQuad).Key(lid, AnimProperty::PositionX, 1.4f, -80);
  open.Key(lid, AnimProperty::Rotation, 0, 0).Key(lid, AnimProperty::Rotation, 0.15f, 0, Ease::OutCubic)
      .Key(lid, AnimProperty::Rotation, 0.6f, 24, Ease::OutQuad).Key(lid, AnimProperty::Rotation, 1.4f, 32);
  // Gone at 1.2, before the lid's drift ends at 1.4.
  open.Key(lid, AnimProperty::Alpha, 0, 1).Key(lid, AnimProperty::Alpha, 0.6f, 1).Key(lid, AnimProperty::Alpha, 1.2f, 0);
  // The glow ends at 0.55, not 0, so it stays lit behind the open box.
  open.Key(glow, AnimProperty::Alpha, 0, 0).Key(glow, AnimProperty::Alpha, 0.2f, 0, Ease::OutQuad)
      .Key(glow, AnimProperty::Alpha, 0.55f, 0.9f, Ease::InOutSine).Key(glow, AnimProperty::Alpha, 1.4f, 0.55f);
  open.Key(glow, AnimProperty::Scale, 0, 0.4f).Key(glow, AnimProperty::Scale, 0.2f, 0.4f, Ease::OutBack)
      .Key(glow, AnimProperty::Scale, 0.65f, 1.1f, Ease::InOutSine).Key(glow, AnimProperty::Scale, 1.4f, 1);
  for (int i = 0; i < 4; ++i) {
    // Sparkles start 0.08 apart, at 0.3, 0.38, 0.46 and 0.54; the last one fades out at 1.44,
    // which is the final key of the animation.
    float t0 = 0.3f + 0.08f * static_cast<float>(i);
    int b = sparkles[i];
    open.Key(b, AnimProperty::Alpha, 0, 0).Key(b, AnimProperty::Alpha, t0, 0, Ease::OutQuad)
        .Key(b, AnimProperty::Alpha, t0 + 0.15f, 1).Key(b, AnimProperty::Alpha, t0 + 0.55f, 1, Ease::InQuad)
        .Key(b, AnimProperty::Alpha, t0 + 0.9f, 0);
    open.Key(b, AnimProperty::Scale, 0, 0.2f).Key(b, AnimProperty::Scale, t0, 0.2f, Ease::OutBack)
        .Key(b, AnimProperty::Scale, t0 + 0.3f, 1.1f, Ease::InOutSine).Key(b, AnimProperty::Scale, t0 + 0.9f, 0.7f);
    open.Key(b, AnimProperty::PositionY, 0, 0).Key(b, AnimProperty::PositionY, t0, 0, Ease::OutQuad)
        .Key(b, AnimProperty::PositionY, t0 + 0.9f, 50);
    // Turning starts at 0 rather than t0, unseen while alpha is 0; odd and even sparkles turn
    // opposite ways.
    open.Key(b, AnimProperty::Rotation, 0, 0).Key(b, AnimProperty::Rotation, t0 + 0.9f, i % 2 ? 40.0f : -40.0f);
  }
  d->animations.push_back(std::move(open));
  return d;
}

}  // namespace pim
