// The game's sound arrives from a worker through the main-thread dispatcher, and leaves with its owner.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/game_audio.h"
#include "art/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/io/main_thread_dispatcher.h"
#include "support/waits.h"

namespace pim {
namespace {

TEST(GameAudioTest, EffectsThenMusicReachTheGameAndGoWithTheirOwner) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    CaptureLogSink log;
    GameAudio audio;
    audio.Open();
    // The worker always reports: the sounds, or a device that would not open.
    ASSERT_TRUE(test::PumpUntil([&] { return (Audio::mixer() && GameSounds::effects()) || log.ContainsError("Audio unavailable"); }));
    ASSERT_TRUE(Audio::mixer() && GameSounds::effects()) << "no dummy audio driver?";
    EXPECT_FALSE(GameSounds::effects()->snap.samples.empty());
    ASSERT_TRUE(test::PumpUntil([] { return GameSounds::music() != nullptr; }));
    EXPECT_GT(GameSounds::music()->Seconds(), 10.0f);
    Mixer* mixer = Audio::mixer();
    EXPECT_TRUE(test::PumpUntil([mixer] { return mixer->FramesMixed() > 0; })) << "the device pulls from the mixer";
  }
  EXPECT_EQ(Audio::mixer(), nullptr);
  EXPECT_EQ(GameSounds::effects(), nullptr);
  EXPECT_EQ(GameSounds::music(), nullptr);
}

TEST(GameAudioTest, ClosingAtOnceStopsTheMusicAndLeavesNothingBehind) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    GameAudio audio;
    audio.Open();
  }
  // Hand-overs the worker queued before it stopped find their owner gone.
  MainThreadDispatcher::Main().Drain();
  EXPECT_EQ(Audio::mixer(), nullptr);
  EXPECT_EQ(GameSounds::effects(), nullptr);
  EXPECT_EQ(GameSounds::music(), nullptr);
}

TEST(GameAudioTest, WithoutADeviceTheGameStaysSilent) {
  // With audio already running in this process, a driver name set now would come too late to make
  // the start fail.
  if (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) GTEST_SKIP() << "audio already started in this process";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CaptureLogSink log;
  {
    GameAudio audio;
    audio.Open();
  }
  MainThreadDispatcher::Main().Drain();
  EXPECT_EQ(Audio::mixer(), nullptr);
  EXPECT_EQ(GameSounds::effects(), nullptr);
  EXPECT_TRUE(log.ContainsError("Audio unavailable"));
}

}  // namespace
}  // namespace pim
