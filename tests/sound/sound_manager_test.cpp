// The sound manager: effects only while sound is on, music at its volume, silenced under full-screen ads.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include "infra/event_manager.h"
#include "platform/core/scene.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/settings_store.h"
#include "progress/player_profile.h"
#include "support/engine_fixture.h"
#include "support/sound_fixture.h"

namespace pim {
namespace {

// Drives a real SoundManager inside a headless scene and reads the outcome from the test mixer:
// how many one-shots were requested, which track was asked for and at what volume. A test calls
// Build, changes the sound or music setting through the profile, then calls the manager or fires
// the music event. Settings go through an in-memory store that is in place before any component
// exists. Anything a launch should find stored must therefore be written before Build, which
// already runs the first frame.
class SoundManagerTest : public test::EngineTest {
 protected:
  SoundManagerTest() { Settings::SetStore(&store); }
  ~SoundManagerTest() override {
    // The store and the audio are members of this class, so they die before the engine in the base
    // class. The scene's objects must go here, while both still exist.
    scene().DestroyAll(true);
    // Settings would otherwise keep a pointer to a store that is about to be destroyed.
    Settings::SetStore(nullptr);
  }

  // The managers of a scene; the sound manager wired with the test clips as a layout would.
  void Build() {
    GameObject* managers = scene().CreateObject("Managers");
    managers->AddComponent<EventManager>();
    profile = managers->AddComponent<PlayerProfile>();
    sound = scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
    sound->UseSounds(audio.set);
    // The clips are set before the first frame, because the music tests expect the track to be
    // requested by the time Build returns.
    sound->m_PlaySceneBGClips = {&audio.set.music};
    Frames(1);
  }

  MemorySettingsStore store;
  test::TestSound audio;
  // Stays null in the test that sets up its managers without Build.
  PlayerProfile* profile = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EachEffectPlaysItsClipOnlyWhileSoundIsOn) {
  Build();
  struct Case {
    void (*play)(SoundManager&);
    const char* clip;
  };
  const Case cases[] = {{[](SoundManager& s) { s.PlayButtonClick(); }, "click"},
                        {[](SoundManager& s) { s.PlaySnapOnBoard(); }, "snap"},
                        {[](SoundManager& s) { s.PlayReleaseBlock(); }, "release"},
                        {[](SoundManager& s) { s.PlayBoardFulfilled(); }, "full"},
                        {[](SoundManager& s) { s.PlayStarup(); }, "star"}};
  for (const Case& c : cases) {
    // Switched on again for each case, since the previous one ended with sound off.
    profile->SetSoundState(1);
    std::uint64_t before = audio.mixer.oneShotsRequested();
    c.play(*sound);
    EXPECT_EQ(audio.LastSince(before), c.clip);
    // The exact count also catches an effect that is requested twice.
    EXPECT_EQ(audio.mixer.oneShotsRequested(), before + 1);

    profile->SetSoundState(0);
    before = audio.mixer.oneShotsRequested();
    c.play(*sound);
    EXPECT_EQ(audio.mixer.oneShotsRequested(), before) << c.clip << " with sound off";
  }
}

// The settings switch asks for its click before it flips the setting.
TEST_F(SoundManagerTest, TurningSoundOffStillClicksAndTurningItOnDoesNot) {
  Build();
  std::uint64_t before = audio.mixer.oneShotsRequested();
  sound->PlayButtonClick();
  profile->SetSoundState(0);
  EXPECT_EQ(audio.mixer.oneShotsRequested(), before + 1);
  // Asked for while the setting is still 0, so the count stays at before + 1 even after sound
  // comes on.
  sound->PlayButtonClick();
  profile->SetSoundState(1);
  EXPECT_EQ(audio.mixer.oneShotsRequested(), before + 1);
}

TEST_F(SoundManagerTest, MusicStartsAtItsVolumeAndFollowsTheSwitchThroughMusicChange) {
  Build();
  EXPECT_EQ(audio.mixer.musicRequested(), &audio.set.music);
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), SoundManager::kMusicVolume);

  profile->SetMusicState(0);
  EventManager::TriggerEvent(events::kMusicChange);
  // No frame runs after the event, so the volume has to change within the trigger itself.
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), 0.0f);
  profile->SetMusicState(1);
  EventManager::TriggerEvent(events::kMusicChange);
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), SoundManager::kMusicVolume);
}

TEST_F(SoundManagerTest, MusicOffAtLaunchStartsNoTrackUntilItIsSwitchedOn) {
  store.SetInt("Music", 0);
  // Starting from zero, the last expectation can only pass if switching on sets the volume as well
  // as the track.
  audio.mixer.SetMusicVolume(0);
  Build();
  EXPECT_EQ(audio.mixer.musicRequested(), nullptr);
  profile->SetMusicState(1);
  EventManager::TriggerEvent(events::kMusicChange);
  EXPECT_EQ(audio.mixer.musicRequested(), &audio.set.music) << "else switching it on would stay silent";
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), SoundManager::kMusicVolume);
}

TEST_F(SoundManagerTest, AFullScreenAdSilencesTheMusicAndItsCloseRestoresOnlyWhatTheSwitchAllows) {
  Build();
  sound->OffMusic();
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), 0.0f);
  sound->OnMusic();
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), SoundManager::kMusicVolume);

  profile->SetMusicState(0);
  EventManager::TriggerEvent(events::kMusicChange);
  sound->OffMusic();
  sound->OnMusic();
  // With the switch at 0, the close of the ad must leave the volume at 0, not at kMusicVolume.
  EXPECT_FLOAT_EQ(audio.mixer.MusicVolume(), 0.0f);
}

// The program opens the device and makes the sounds beside the first frames, the music last.
TEST_F(SoundManagerTest, TheRunsSoundsAndMusicAreTakenAsSoonAsTheyArrive) {
  GameSounds::Install(nullptr);
  GameObject* managers = scene().CreateObject("Managers");
  managers->AddComponent<EventManager>();
  managers->AddComponent<PlayerProfile>();
  sound = scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
  Frames(3);
  const std::uint64_t before = audio.mixer.oneShotsRequested();
  sound->PlayButtonClick();
  EXPECT_EQ(audio.mixer.oneShotsRequested(), before) << "nothing to play yet";
  GameSounds::Install(&audio.set);
  Frames(1);
  sound->PlayButtonClick();
  // The refused click added no request, so the earlier count still marks where this one begins.
  EXPECT_EQ(audio.LastSince(before), "click");
  // Installing the set brings the effects only; its music waits for SetMusic.
  EXPECT_EQ(audio.mixer.musicRequested(), nullptr);
  GameSounds::SetMusic(&audio.set.music);
  Frames(1);
  EXPECT_EQ(audio.mixer.musicRequested(), &audio.set.music);
  EXPECT_TRUE(sound->musicStarted());
}

TEST_F(SoundManagerTest, ItIsReachedWhileItLives) {
  Build();
  EXPECT_EQ(SoundManager::Instance(), sound);
  scene().Destroy(&sound->gameObject());
  // Instance is read after a frame, so the test does not demand that it clears during the Destroy
  // call.
  Frames(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
}

}  // namespace
}  // namespace pim
