// The coin and star counters, the star burst and the two decorations.
#include <gtest/gtest.h>

#include <cmath>

#include "infra/event_manager.h"
#include "platform/base/random.h"
#include "platform/core/scene.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/settings_store.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "rewards/decorations.h"
#include "rewards/start_burst.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_star_bar.h"
#include "sound/sound_manager.h"
#include "support/engine_fixture.h"
#include "support/sound_fixture.h"

namespace pim {
namespace {

// Steps a scene at 60 frames a second and reads labels, transforms and requested sounds back to
// check the reward displays. The fixture gives every test its own settings store, profile and
// sound manager; a test then changes the profile or runs frames and compares what shows. The
// static settings pointer refers to a fixture member, so it is set before the managers exist and
// cleared only once their objects are gone.
class CountersTest : public test::EngineTest {
 protected:
  CountersTest() : EngineTest(1.0 / 60.0) {
    Settings::SetStore(&store);
    GameObject* managers = scene().CreateObject("Managers");
    managers->AddComponent<EventManager>();
    profile = managers->AddComponent<PlayerProfile>();
    sound = scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
    sound->UseSounds(audio.set);
  }
  // The body runs before any member is destroyed, so components torn down here still find the
  // store and the test sounds alive. Clearing the pointer afterwards keeps the next test from
  // reaching a dead store.
  ~CountersTest() override {
    scene().DestroyAll(true);
    Settings::SetStore(nullptr);
  }

  Label* AddLabel(const char* name, const char* text) {
    GameObject* o = scene().CreateObject(name);
    o->AddComponent<RectTransform>();
    Label* label = o->AddComponent<Label>();
    label->SetText(text);
    return label;
  }

  MemorySettingsStore store;
  test::TestSound audio;
  PlayerProfile* profile = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(CountersTest, TheCoinCounterShowsTheBalanceAndIsRightAgainWhenItShowsAfterAChangeWhileHidden) {
  UICoinBar* bar = scene().CreateObject("CoinBar")->AddComponent<UICoinBar>();
  bar->m_TextCoin = AddLabel("Coins", "0000");
  Frames(1);
  EXPECT_EQ(bar->m_TextCoin->text(), "50") << "the starting grant";
  profile->AddCoin(25);
  Frames(1);
  EXPECT_EQ(bar->m_TextCoin->text(), "75");
  EXPECT_TRUE(TweenManager::Current()->IsTweening(&bar->gameObject())) << "a landing coin makes it pulse";
  // Spending while the bar is inactive takes 75 down to 5. The text is checked right after
  // reactivation, with no frame between, so showing the bar must itself bring the label up to
  // date.
  bar->gameObject().SetActive(false);
  profile->UseCoin(70);
  bar->gameObject().SetActive(true);
  EXPECT_EQ(bar->m_TextCoin->text(), "5");
  Frames(30);
  EXPECT_EQ(bar->gameObject().transform().localScale().x, 1.0f) << "the pulse ends where it began";
}

TEST_F(CountersTest, TheStarCounterKeepsItsLayoutTextUntilTheFirstChange) {
  UIStarBar* bar = scene().CreateObject("StarBar")->AddComponent<UIStarBar>();
  bar->m_TextStar = AddLabel("Stars", "-");
  profile->SetStar(7);
  Frames(1);
  EXPECT_EQ(bar->m_TextStar->text(), "-");
  // No frame runs before the check, so the label has to change within the call: 7 + 1 gives "8".
  profile->AddStar(1);
  EXPECT_EQ(bar->m_TextStar->text(), "8");
  profile->SetStar(3);
  bar->Refresh();
  EXPECT_EQ(bar->m_TextStar->text(), "3");
}

TEST_F(CountersTest, StarsGatherThenBurstEvenlyAroundTheCircleWithTheStarSound) {
  Random::InitState(7);
  GameObject* burstObject = scene().CreateObject("Burst");
  burstObject->transform().SetPosition({1, 2, 0});
  StartBurst* burst = burstObject->AddComponent<StartBurst>();
  constexpr int kStars = 8;
  for (int i = 0; i < kStars; ++i) {
    GameObject* star = scene().CreateObject("Star", &burstObject->transform());
    star->transform().SetLocalPosition({5, 5, 0});
    burst->m_Stars.push_back(star);
  }
  burst->PrepareToBurst();
  for (GameObject* star : burst->m_Stars) EXPECT_EQ(star->transform().position(), (Vec3{1, 2, 0}));

  const std::uint64_t before = audio.mixer.oneShotsRequested();
  burst->BurstStars();
  EXPECT_EQ(audio.LastSince(before), "star");
  Frames(45);  // the farthest takes two thirds of a second
  for (int i = 0; i < kStars; ++i) {
    const Transform& t = burst->m_Stars[static_cast<std::size_t>(i)]->transform();
    const Vec3 offset = t.position() - Vec3{1, 2, 0};
    const float d = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    EXPECT_GE(d, 2.0f - 1e-4f);
    EXPECT_LE(d, 4.0f + 1e-4f);
    // Straight up turned by i × 45° plus less than 20° either way.
    const float expected = static_cast<float>(i) * 45.0f;
    // Negating x makes the angle zero at straight up and growing counterclockwise, as a positive z
    // turn does. Star 2, expected at 90°, flies left: an offset of (-3, 0) gives atan2(3, 0),
    // which is 90°.
    float angle = std::atan2(-offset.x, offset.y) * 180.0f / 3.14159265f;
    // Wraps the difference into -180° to 180°, since atan2 never reports 315°. Star 7 at -45°
    // gives -45 - 315 + 540 = 180, and 180 - 180 = 0. Adding 540 keeps the argument of fmod
    // positive, at least 45 here.
    float diff = std::fmod(angle - expected + 540.0f, 360.0f) - 180.0f;
    EXPECT_LE(std::fabs(diff), 20.0f) << "star " << i;
    EXPECT_GE(t.localScale().x, 0.5f);
    EXPECT_LE(t.localScale().x, 1.2f);
  }

  burst->m_Stars.clear();
  const std::uint64_t again = audio.mixer.oneShotsRequested();
  burst->BurstStars();
  EXPECT_EQ(audio.LastSince(again), "star") << "no stars: only the sound";
}

TEST_F(CountersTest, TheAtomRisesTurnsAndStartsAgainFromBelowBesideItsOrigin) {
  GameObject* o = scene().CreateObject("Atom");
  o->transform().SetPosition({3, 9.9f, 0});
  Atom* atom = o->AddComponent<Atom>();
  Frames(1);
  EXPECT_EQ(atom->m_Origin, 3.0f);
  EXPECT_GE(std::fabs(atom->m_RotateSpeed), 5.0f);
  EXPECT_LE(std::fabs(atom->m_RotateSpeed), 15.0f);
  EXPECT_GE(atom->m_SpeedUp, 0.25f);
  EXPECT_LE(atom->m_SpeedUp, 0.5f);
  // At the slowest speed, 0.25, the 0.1 takes 0.4 s; at the fastest, 0.5, it takes 0.2 s and
  // leaves 0.8 s to rise about 0.4 again. The bound of -9 below leaves room for that climb after
  // the restart.
  Frames(60);  // 0.1 is at most 0.4 s away
  const Vec3 p = o->transform().position();
  EXPECT_LT(p.y, -9.0f) << "restarted from below";
  EXPECT_EQ(p.z, Atom::kRestartZ);
  EXPECT_NEAR(p.x, 3.0f, 0.25f + 1e-5f);
  EXPECT_NE(o->transform().localEulerAngles().z, 0.0f);
}

TEST_F(CountersTest, TheSpinnerTurnsHalfATurnPerSecondClockwise) {
  GameObject* o = scene().CreateObject("Spinner");
  o->AddComponent<SellRotate>();
  // Thirty turning frames are half a second, so 180° a second gives -90°. One frame turns 3°, and
  // the tolerance of 3.1° allows for one frame more or less.
  Frames(31);  // the first frame starts it
  EXPECT_NEAR(o->transform().localEulerAngles().z, -90.0f, 3.1f);
}

}  // namespace
}  // namespace pim
