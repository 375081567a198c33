// Tweens: values over time, easing, delay, loops, completion and cancellation.
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

class TweenTest : public test::EngineTest {
 protected:
  // Each frame advances the clock by 0.1 s; the frame counts in these tests rest on that step.
  TweenTest() : EngineTest(0.1) {}
  void SetUp() override {
    target = scene().CreateObject("t");
    Frames(1);
  }
  GameObject* target = nullptr;
};

TEST_F(TweenTest, MoveReachesItsEndAndCompletesOnce) {
  int completed = 0;
  Tweens::Move(target, {10, 0, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // Two frames are 0.2 s of 0.4 s, so a linear move stands halfway, at 5.
  Frames(2);
  EXPECT_NEAR(target->transform().position().x, 5, 1e-4);
  // This runs one frame past the end, to show that completion doesn't fire again.
  Frames(3);
  EXPECT_EQ(target->transform().position(), Vec3(10, 0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayAndYoyoLoops) {
  std::vector<float> values;
  Tweens::Value(target, 0, 1, 0.2f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::Linear)
      .SetDelay(0.1f)
      .SetLoops(2, LoopType::Yoyo);
  // The delay and two plays of 0.2 s span 0.5 s. The turning point 1.0 is reported once, not at
  // the end of one play and again at the start of the next.
  Frames(6);
  // The first frame after the delay shows the start; the second play runs backwards.
  const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
  ASSERT_EQ(values.size(), std::size(expected));
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-4) << i;
}

TEST_F(TweenTest, KillStopsTargetTweensWithOrWithoutCompleting) {
  int completed = 0;
  Tweens::Scale(target, {2, 2, 2}, 1.0f).OnComplete([&] { ++completed; });
  Tweens::Move(target, {5, 5, 0}, 1.0f);
  Frames(2);
  // Kill returns how many tweens it ended, here the scale and the move.
  EXPECT_EQ(Tweens::Kill(target), 2);
  Vec3 scale = target->transform().localScale();
  Frames(5);
  EXPECT_EQ(target->transform().localScale(), scale);
  EXPECT_EQ(completed, 0);

  Tweens::Scale(target, {3, 3, 3}, 1.0f).OnComplete([&] { ++completed; });
  // Completing jumps to the end value and runs the callback within the call; no frame passes
  // before the checks.
  Tweens::Kill(target, true);
  EXPECT_EQ(target->transform().localScale(), Vec3(3, 3, 3));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
  int completed = 0, updates = 0;
  Tweens::Value(target, 0, 1, 1.0f, [&](float) { ++updates; }).OnComplete([&] { ++completed; });
  Frames(1);
  scene().Destroy(target);
  Frames(1);
  // The count is taken after the frame that follows Destroy. The next 20 frames cover twice the
  // tween's length, so one still alive would show itself.
  int seen = updates;
  Frames(20);
  EXPECT_EQ(updates, seen);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
  // The second move is started from inside the first one's callback, so starting a tween there
  // must work.
  Tweens::Move(target, {1, 0, 0}, 0.1f).OnComplete([this] { Tweens::Move(target, {1, 1, 0}, 0.1f); });
  Frames(3);
  EXPECT_EQ(target->transform().position(), Vec3(1, 1, 0));
}

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndShapeTheMiddle) {
  const Ease all[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,  Ease::InOutQuad, Ease::InExpo,
                      Ease::OutSine, Ease::OutBack,  Ease::InOutBack, Ease::InOutCirc, Ease::OutBounce};
  for (Ease e : all) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
  }
  // By hand: 0.5 squared is 0.25, its mirror is 1 - 0.25 = 0.75, and in-out at a quarter is 2 *
  // 0.25 * 0.25 = 0.125.
  EXPECT_NEAR(Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
  EXPECT_LT(Evaluate(Ease::InExpo, 0.5f), 0.05f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "back out overshoots";
  EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f) << "back in-out pulls back first";
  EXPECT_NEAR(Evaluate(Ease::InOutCirc, 0.5f), 0.5f, 1e-6);
}

TEST(RandomTest, RangesAndSeeds) {
  Rng a(42), b(42);
  bool sawBottom = false;
  for (int i = 0; i < 10000; ++i) {
    int v = a.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6) << "whole-number ranges exclude the top";
    sawBottom |= v == 3;
    ASSERT_EQ(v, b.Range(3, 6));
    float f = a.Range(8.0f, 10.0f);
    // The result is dropped, but the draw keeps b in step with a; without it the next whole
    // numbers would differ.
    b.Range(8.0f, 10.0f);
    ASSERT_GE(f, 8.0f);
    // Unlike whole numbers, a float may equal the top of its range.
    ASSERT_LE(f, 10.0f);
  }
  EXPECT_TRUE(sawBottom);
  // An empty range gives back its bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  Rng c(1);
  EXPECT_FLOAT_EQ(Rng(0).Range(0.0f, 0.0f), 0.0f);
  EXPECT_NE(c.Next(), Rng(2).Next());
}

}  // namespace
}  // namespace pim
