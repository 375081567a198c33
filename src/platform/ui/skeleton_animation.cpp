// Track stepping, pose application and drawing of bones in order.
#include "platform/ui/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/ui/ui_image.h"

namespace pim {

// Plays keyed animations over a tree of bones and draws the bones' sprites. Update moves the
// occupied tracks forward and writes them in track order into one shared pose, so a later track
// wins where two key the same property of a bone. Draw turns that pose into world matrices,
// parents first, and emits a quad for each visible sprite. Pose entries match the data's bones by
// index, so SetAnimation, Update and Draw call EnsurePose before using them.
void SkeletonAnimation::Awake() { SetToSetupPose(); }

void SkeletonAnimation::EnsurePose() {
  if (m_PoseFor == skeletonData.get() && m_Pose.size() == (skeletonData ? skeletonData->bones.size() : 0)) return;
  m_PoseFor = nullptr;
  SetToSetupPose();
}

SkeletonAnimation::TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0 || track >= kTracks) {
    Log::Error("Skeleton track " + std::to_string(track) + " is out of range");
    return nullptr;
  }
  const SkeletonAnimationData* a = skeletonData ? skeletonData->FindAnimation(name) : nullptr;
  if (!a) {
    Log::Error("Skeleton animation '" + std::string(name) + "' not found");
    return nullptr;
  }
  EnsurePose();
  TrackEntry& e = m_Tracks[static_cast<std::size_t>(track)];
  // Time restarts at 0 even if this animation was already playing. The pose isn't reset, so bones
  // the new animation doesn't key keep their last values.
  e = TrackEntry{a, loop, 0};
  // Shows the first frame at once instead of waiting for the next Update.
  Apply(e);
  FrameDemand::NextFrame();
  return &e;
}

SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) {
  if (track < 0 || track >= kTracks) return nullptr;
  TrackEntry& e = m_Tracks[static_cast<std::size_t>(track)];
  return e.animation ? &e : nullptr;
}

void SkeletonAnimation::ClearTracks() {
  for (int i = 0; i < kTracks; ++i) ClearTrack(i);
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track >= 0 && track < kTracks) m_Tracks[static_cast<std::size_t>(track)] = TrackEntry{};
}

void SkeletonAnimation::SetToSetupPose() {
  m_PoseFor = skeletonData.get();
  m_Pose.clear();
  if (!skeletonData) return;
  for (const SkeletonBone& b : skeletonData->bones) m_Pose.push_back({b.position, b.rotation, b.scale, b.alpha});
}

// Null without data, for an unknown bone or before the pose is built. The pointer goes into
// m_Pose, so don't keep it across a rebuild.
const SkeletonAnimation::Pose* SkeletonAnimation::BonePose(std::string_view bone) const {
  if (!skeletonData) return nullptr;
  int i = skeletonData->FindBone(bone);
  return i >= 0 && static_cast<std::size_t>(i) < m_Pose.size() ? &m_Pose[static_cast<std::size_t>(i)] : nullptr;
}

// Needs skeletonData and e.animation to be set. Values start from the setup pose, not the current
// one, so applying a track every frame doesn't accumulate.
void SkeletonAnimation::Apply(const TrackEntry& e) {
  const SkeletonData& d = *skeletonData;
  float t = e.trackTime;
  // trackTime itself keeps growing: at 4 with a duration of 1.5 the curves are read at 1. A zero
  // duration would make fmod return NaN.
  if (e.loop && e.animation->duration > 0) t = std::fmod(t, e.animation->duration);
  for (const SkeletonTimeline& tl : e.animation->timelines) {
    if (tl.bone < 0 || static_cast<std::size_t>(tl.bone) >= m_Pose.size()) continue;
    const SkeletonBone& b = d.bones[static_cast<std::size_t>(tl.bone)];
    Pose& p = m_Pose[static_cast<std::size_t>(tl.bone)];
    float v = tl.curve.Evaluate(t);
    switch (tl.property) {
      case AnimProperty::PositionX: p.position.x = b.position.x + v; break;
      case AnimProperty::PositionY: p.position.y = b.position.y + v; break;
      case AnimProperty::Rotation: p.rotation = b.rotation + v; break;
      case AnimProperty::Scale: p.scale = {b.scale.x * v, b.scale.y * v}; break;
      case AnimProperty::ScaleX: p.scale.x = b.scale.x * v; break;
      case AnimProperty::ScaleY: p.scale.y = b.scale.y * v; break;
      case AnimProperty::Alpha: p.alpha = v; break;
    }
  }
}

void SkeletonAnimation::Update() {
  if (!skeletonData) return;
  EnsurePose();
  float dt = Time::deltaTime() * timeScale;
  bool playing = false;
  for (TrackEntry& e : m_Tracks) {
    if (!e.animation) continue;
    // A finished track's last frame still shows the pose it ends on; past that it holds still.
    playing |= !e.IsComplete();
    e.trackTime += dt;
    // A finished track is still applied, so it keeps overriding earlier tracks until cleared.
    Apply(e);
  }
  if (playing && timeScale != 0) FrameDemand::NextFrame();
}

void SkeletonAnimation::Draw(UIDrawContext& ctx) {
  if (!skeletonData) return;
  EnsurePose();
  const SkeletonData& d = *skeletonData;
  Color base = DrawColor(ctx);
  const RectF& r = ctx.rect;
  // One scale for both axes: a 100 by 200 design in a 300 by 400 rect gets min(3, 2) = 2. The
  // floor of 1 avoids dividing by zero.
  float k = std::min(r.w / std::max(1.0f, d.designSize.x), r.h / std::max(1.0f, d.designSize.y));
  Vec2 box{d.designSize.x * k, d.designSize.y * k};
  Vec2 origin{r.x + (r.w - box.x) * 0.5f + box.x * d.origin.x, r.y + (r.h - box.y) * 0.5f + box.y * d.origin.y};
  Affine2D root = Affine2D{k, 0, 0, k, origin.x, origin.y, 0};
  m_World.resize(d.bones.size());
  UIDrawContext boneCtx{ctx.list, ctx.toDraw, {}, ctx.alpha, ctx.pixelsPerUnit};
  for (std::size_t i = 0; i < d.bones.size(); ++i) {
    const SkeletonBone& b = d.bones[i];
    const Pose& p = m_Pose[i];
    Affine2D local = Affine2D::Make({p.position.x, p.position.y, 0}, p.rotation, {p.scale.x, p.scale.y, 1});
    // A parent that isn't earlier in the list has no matrix for this frame yet, so such a bone
    // hangs from the root.
    Affine2D parent = b.parent >= 0 && static_cast<std::size_t>(b.parent) < i ? m_World[static_cast<std::size_t>(b.parent)] : root;
    // Stored before the visibility check, because children of a hidden bone still need it.
    m_World[i] = parent * local;
    if (!b.sprite || p.alpha <= 0) continue;
    Color c{base.r * b.color.r, base.g * b.color.g, base.b * b.color.b, base.a * b.color.a * p.alpha};
    boneCtx.toDraw = ctx.toDraw * m_World[i];
    RectF q{-b.pivot.x * b.size.x, -b.pivot.y * b.size.y, b.size.x, b.size.y};
    DrawLocalQuad(boneCtx, b.sprite->texture, q, b.sprite->uv, c);
  }
}

}  // namespace pim
