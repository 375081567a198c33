// The animation state machine: default state, triggers, exit times, normalised time, sampling and events.
#include <cmath>

#include "platform/base/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas_group.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

// Drives an animator on a popup through three states: an appearing clip that moves on by itself
// when it ends, a looping idle clip, and a disappearing clip that a trigger can start from any
// state. The fixture builds the clips, the controller and the objects they animate, and counts the
// clip events it receives. Tests advance frames of 0.1 s, then read the state name, the normalised
// time and the scale, rotation or alpha the clips have written.
class AnimatorTest : public test::UITest {
 protected:
  AnimatorTest() : UITest(0.1) {}
  void SetUp() override {
    auto appear = std::make_shared<AnimationClip>();
    // An empty path animates the animator's own object, while "Icon" below names a child. The last
    // key, at 0.5 s, sets the clip's length, so 0.2 s is a normalised time of 0.4.
    appear->Key("", AnimProperty::Scale, 0, 0, Ease::OutBack).Key("", AnimProperty::Scale, 0.5f, 1);
    appear->Event(0.3f, "Burst");
    auto idle = std::make_shared<AnimationClip>();
    idle->loop = true;
    idle->Key("Icon", AnimProperty::Rotation, 0, 0).Key("Icon", AnimProperty::Rotation, 1, 90);
    idle->Event(0.5f, "Tick");
    auto disappear = std::make_shared<AnimationClip>();
    disappear->Key("", AnimProperty::Alpha, 0, 1).Key("", AnimProperty::Alpha, 0.4f, 0);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("PanelAppear", appear).AddState("Idle", idle).AddState("PanelDisappear", disappear);
    // No trigger and an exit time of 1: the state is left after one full pass, here at 0.5 s.
    c->AddTransition("PanelAppear", "Idle", "", 1);
    c->AddAnyStateTransition("PanelDisappear", "Hide");

    popup = Rect("Popup", {540, 960}, {600, 600});
    group = popup->gameObject().AddComponent<CanvasGroup>();
    icon = Rect("Icon", {300, 300}, {100, 100}, popup);
    animator = popup->gameObject().AddComponent<Animator>();
    animator->SetController(c);
    animator->RegisterEvent("Burst", [this] { ++bursts; });
    animator->RegisterEvent("Tick", [this] { ++ticks; });
  }
  RectTransform* popup = nullptr;
  RectTransform* icon = nullptr;
  CanvasGroup* group = nullptr;
  Animator* animator = nullptr;
  int bursts = 0, ticks = 0;
};

TEST_F(AnimatorTest, PlaysInToIdleAndFiresEventsOncePerPass) {
  EXPECT_EQ(animator->GetCurrentStateName(), "PanelAppear");
  Frames(2);  // 0.2 s: a back-out curve is already past the halfway scale
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.4f, 1e-4);
  EXPECT_GT(popup->transform().localScale().x, 0.5f);
  EXPECT_EQ(bursts, 0);
  Frames(1);
  EXPECT_EQ(bursts, 1);
  Frames(2);  // reaches its exit time at 0.5 s
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
  // Normalised time counts whole passes and reaches 2.5, while the pose uses only the fraction:
  // half of 90 degrees is 45.
  Frames(25);  // 2.5 s of a looping 1 s clip
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(ticks, 2);
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 2.5f, 1e-3);
  EXPECT_NEAR(icon->transform().localEulerAngles().z, 45, 1e-2);
}

TEST_F(AnimatorTest, TriggerSwitchesStateInTheSameFrameAndIsConsumed) {
  Frames(6);
  animator->SetTrigger("Hide");
  // A reset before the next frame withdraws the trigger, so that frame must stay in Idle.
  animator->ResetTrigger("Hide");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

  animator->SetTrigger("Hide");
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("PanelDisappear"));
  EXPECT_FALSE(animator->IsTriggerSet("Hide"));
  // The switching frame adds no time to the new clip, so these two frames make 0.2 of 0.4 s and
  // alpha is halfway down.
  Frames(2);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
  Frames(3);
  // A clip that does not loop holds its last pose while its normalised time runs past 1.
  EXPECT_GT(animator->GetCurrentNormalizedTime(), 1);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(animator->GetCurrentStateName(), "PanelDisappear");
}

Coroutine TriggerLater(Animator* animator) {
  co_await NextFrame;
  animator->SetTrigger("Hide");
}

// The loop may sleep while a popup sits still: an animator asks for frames while a clip plays, until the
// exit time of a transition waiting on one, and for the frame after a trigger, wherever it was set.
TEST_F(AnimatorTest, AsksForFramesOnlyWhileSomethingCanChange) {
  auto shown = std::make_shared<AnimationClip>();
  shown->Key("", AnimProperty::Scale, 0, 0.5f).Key("", AnimProperty::Scale, 0.2f, 1);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Shown", shown).AddState("Nudge", nullptr).AddState("Gone", nullptr);
  c->AddTransition("Shown", "Nudge", "", 5);  // five clip lengths: a second after it showed
  c->AddAnyStateTransition("Gone", "Hide");
  animator->SetController(c);
  Frames(1);
  EXPECT_EQ(engine.secondsUntilDue(), 0) << "the clip plays";
  Frames(2);
  EXPECT_NEAR(engine.secondsUntilDue(), 0.7, 1e-4) << "still, until the exit time a second in";
  Frames(8);
  EXPECT_EQ(animator->GetCurrentStateName(), "Nudge");
  Frames(1);
  EXPECT_TRUE(std::isinf(engine.secondsUntilDue())) << "a state without a clip waits for a trigger";
  // Set after the animator's own update, from a sequence: still taken on the next frame.
  animator->StartCoroutine(TriggerLater(animator));
  Frames(1);
  EXPECT_EQ(engine.secondsUntilDue(), 0);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Gone");
}

TEST_F(AnimatorTest, UnknownEventAndStateAreLoggedNotFatal) {
  CaptureLogSink log;
  animator->RegisterEvent("Burst", nullptr);
  auto solo = std::make_shared<AnimationClip>();
  // Falls inside the first 0.1 s frame, so a single frame is enough to fire it.
  solo->Event(0.05f, "Nobody");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Solo", solo);
  animator->SetController(c);
  animator->Play("Solo");
  Frames(1);
  animator->Play("Missing");
  EXPECT_TRUE(log.ContainsError("Animation event 'Nobody' has no receiver on 'Popup'"));
  EXPECT_TRUE(log.ContainsError("Animator on 'Popup' has no state 'Missing'"));
  EXPECT_EQ(animator->GetCurrentStateName(), "Solo");
}

}  // namespace
}  // namespace pim
