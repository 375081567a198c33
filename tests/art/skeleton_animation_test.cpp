// The skeletal-animation stand-in: track state, looping, clearing and the setup pose of the gift box.
#include "platform/base/log.h"
#include "art/gift_box_skeleton.h"
#include "platform/ui/skeleton_animation.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

// Plays the gift box's animations on a SkeletonAnimation and checks its tracks and bone poses.
// SetUp attaches the skeleton data and runs one frame; after that, time moves only when a test
// calls Frames.
class SkeletonTest : public test::UITest {
 protected:
  // Each frame lasts a tenth of a second, so Frames(8) is 0.8 s.
  SkeletonTest() : UITest(0.1) {}
  void SetUp() override {
    RectTransform* rt = Rect("Box", {540, 960}, {440, 480});
    box = rt->gameObject().AddComponent<SkeletonAnimation>();
    box->skeletonData = MakeGiftBoxSkeleton({});
    Frames(1);
  }
  SkeletonAnimation* box = nullptr;
};

TEST_F(SkeletonTest, TracksPlayLoopClearAndReset) {
  EXPECT_EQ(box->GetCurrent(0), nullptr);
  auto* idle = box->SetAnimation(0, "gift idle", true);
  ASSERT_NE(idle, nullptr);
  Frames(40);  // 4 s, past two loops
  EXPECT_EQ(box->GetCurrent(0)->name(), "gift idle");
  EXPECT_FALSE(box->GetCurrent(0)->IsComplete());
  // Track time keeps adding up across loops instead of wrapping.
  EXPECT_NEAR(box->GetCurrent(0)->trackTime, 4, 1e-3);

  // No frame runs before the checks, so the reset must show at once.
  box->ClearTracks();
  box->SetToSetupPose();
  EXPECT_EQ(box->GetCurrent(0), nullptr);
  EXPECT_EQ(box->BonePose("lid")->position.y, 186);

  box->SetAnimation(0, "gift open", false);
  Frames(8);
  EXPECT_GT(box->BonePose("lid")->position.y, 350);  // the lid has flown up
  EXPECT_GT(box->BonePose("sparkle1")->alpha, 0.5f);
  Frames(10);
  // A finished animation that doesn't loop stays on its track.
  EXPECT_TRUE(box->GetCurrent(0)->IsComplete());
  EXPECT_EQ(box->BonePose("lid")->alpha, 0);
}

TEST_F(SkeletonTest, UnknownAnimationKeepsTheTrack) {
  CaptureLogSink log;
  box->SetAnimation(0, "gift idle", true);
  EXPECT_EQ(box->SetAnimation(0, "gift explode", false), nullptr);
  // The name is valid here, so the refusal comes from track number 7.
  EXPECT_EQ(box->SetAnimation(7, "gift idle", false), nullptr);
  EXPECT_TRUE(log.ContainsError("Skeleton animation 'gift explode' not found"));
  EXPECT_EQ(box->GetCurrent(0)->name(), "gift idle");
}

}  // namespace
}  // namespace pim
