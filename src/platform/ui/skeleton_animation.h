// A skeletal-animation view in the UI: named animations on tracks, played over bones with sprites.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/skeleton_data.h"

namespace pim {

class SkeletonAnimation : public Graphic {
 public:
  struct TrackEntry {
    const SkeletonAnimationData* animation = nullptr;
    bool loop = false;
    float trackTime = 0;
    std::string_view name() const { return animation ? std::string_view(animation->name) : std::string_view(); }
    bool IsComplete() const { return animation && !loop && trackTime >= animation->duration; }
  };
  static constexpr int kTracks = 4;

  SkeletonAnimation() { raycastTarget = false; }

  std::shared_ptr<const SkeletonData> skeletonData;
  float timeScale = 1;

  // Replaces what the track plays; an unknown name logs and leaves the track as it was.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  TrackEntry* GetCurrent(int track);
  // Stops every track; the pose stays where the animations left it.
  void ClearTracks();
  void ClearTrack(int track);
  // Back to the bones' setup pose.
  void SetToSetupPose();

  void Awake() override;
  void Update() override;
  void Draw(UIDrawContext& ctx) override;

  // Current pose of a bone, relative to its parent (for tests and for effects that follow a bone).
  struct Pose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
  };
  const Pose* BonePose(std::string_view bone) const;

 private:
  void Apply(const TrackEntry& e);
  void EnsurePose();

  std::array<TrackEntry, kTracks> m_Tracks{};
  std::vector<Pose> m_Pose;
  std::vector<Affine2D> m_World;
  const SkeletonData* m_PoseFor = nullptr;
};

}  // namespace pim
