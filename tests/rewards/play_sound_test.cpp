// The play scene's sounds: moves heard through the pointer, the sound switch, and music under full-screen ads.
#include <memory>

#include "platform/services/test_ad_overlay.h"
#include "platform/services/test_ad_provider.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/ads_manager.h"
#include "services/service_set.h"
#include "sound/sound_manager.h"
#include "support/play_fixture.h"
#include "support/sound_fixture.h"

namespace pim {
namespace {

// Drives the play scene with simulated presses and checks what reaches the mixer: clip names for
// moves, music volume for ads. Heard compares the mixer's one-shot count around the steps of a
// drag, so a test gets the sounds in order. The ads test makes its own ServiceSet and hands it to
// the fixture through services before Build, which is why TearDown has to clear the scene before
// it drops the set.
class PlaySoundTest : public test::PlayTest {
 protected:
  void TearDown() override {
    // Scene objects go while the ServiceSet behind services still exists. In a test that made no
    // set, the reset below does nothing.
    engine.scene().DestroyAll(true);
    set.reset();
    PlayTest::TearDown();
  }

  // What the mixer was asked for during fn, by clip name.
  template <class Fn>
  std::vector<std::string> Heard(Fn&& fn) {
    std::vector<std::string> heard;
    std::uint64_t seen = audio.mixer.oneShotsRequested();
    auto note = [&] {
      // The mixer gives only its last clip, so two requests between notes leave one name, the
      // later one.
      if (audio.mixer.oneShotsRequested() > seen) heard.push_back(audio.mixer.lastOneShot()->name);
      seen = audio.mixer.oneShotsRequested();
    };
    fn(note);
    return heard;
  }

  void Tap(Button* button) {
    Vec2 c[4];
    button->gameObject().GetComponent<RectTransform>()->GetWorldCorners(c);
    const Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    backend.PressAt(centre);
    Frames(1);
    backend.ReleaseAt(centre);
    Frames(1);
  }

  test::TestSound audio;
  std::unique_ptr<ServiceSet> set;
};

TEST_F(PlaySoundTest, PickUpSnapReleaseAndTheFullBoardAreHeardOnlyWithSoundOn) {
  Build();
  Load();
  std::vector<Block*> pieces = game->blocks();
  // Each step of a drag on its own, so every request is seen in the frame it was made.
  auto drag = [&](Block& b, Vec3 corner, auto& note) {
    backend.PressAtWorld(TileOf(b));
    Frames(1);
    note();
    backend.MoveToWorld(PointerFor(b, corner));
    Frames(1);
    backend.ReleaseAtWorld(PointerFor(b, corner));
    Frames(1);
    note();
  };
  EXPECT_EQ(Heard([&](auto& note) { drag(*pieces[0], Vec3{-4, 9, 0}, note); }),
            (std::vector<std::string>{"click", "release"}));
  Frames(60);
  EXPECT_EQ(Heard([&](auto& note) { drag(*pieces[0], SolutionCorner(*pieces[0]), note); }),
            (std::vector<std::string>{"click", "snap"}));

  PlayerProfile::Instance()->SetSoundState(0);
  // The drag is silent but still puts pieces[1] in its place, which the full board at the end
  // depends on.
  EXPECT_TRUE(Heard([&](auto& note) { drag(*pieces[1], SolutionCorner(*pieces[1]), note); }).empty());
  PlayerProfile::Instance()->SetSoundState(1);
  // Named because drag takes note by non-const reference, which a temporary lambda cannot bind to.
  auto ignore = [] {};
  drag(*pieces[2], SolutionCorner(*pieces[2]), ignore);
  std::uint64_t before = audio.mixer.oneShotsRequested();
  Drag(*pieces[3], SolutionCorner(*pieces[3]));
  ASSERT_TRUE(game->completing());
  // Filling the board makes several requests in one drag, more than Heard could tell apart, so the
  // count is compared and only the last name is read.
  EXPECT_EQ(audio.mixer.oneShotsRequested(), before + 3) << "pick-up, board full, then the snap";
  EXPECT_EQ(audio.LastSince(before), "snap");
}

TEST_F(PlaySoundTest, FullScreenAdsSilenceTheMusicUntilTheyClose) {
  ServiceOptions options;
  options.deployment = {};
  options.ads = AdsMode::Test;
  // No test ad may fail, or the asserts that an ad is showing would hang on chance.
  options.testAdFailureRate = 0;
  set = std::make_unique<ServiceSet>(options);
  services = set.get();
  GameSounds::SetMusic(&audio.set.music);
  Build();
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(audio.mixer.musicRequested(), &audio.set.music);
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), SoundManager::kMusicVolume);

  auto* provider = static_cast<TestAdProvider*>(set->ads());
  Frames(90);
  ASSERT_TRUE(AdsManager::Instance()->ShowInterstitial());
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), 0.0f);
  Frames(150);
  Tap(provider->overlay()->interstitialClose);
  ASSERT_FALSE(provider->InterstitialShowing());
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), SoundManager::kMusicVolume);

  // With music already off when the video opens, closing it must return to the player's setting
  // and not simply to kMusicVolume.
  PlayerProfile::Instance()->SetMusicState(0);
  EventManager::TriggerEvent(events::kMusicChange);
  Frames(90);
  bool paid = false;
  AdsManager::Instance()->ShowRewardedVideo([&] { paid = true; });
  ASSERT_TRUE(AdsManager::Instance()->rewardedShowing());
  // Six seconds at 60 frames each, past the fifth second at which a test video pays.
  Frames(6 * 60);
  Tap(provider->overlay()->rewardedClose);
  EXPECT_TRUE(paid);
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), 0.0f) << "music off stays off after the ad";
}

}  // namespace
}  // namespace pim
