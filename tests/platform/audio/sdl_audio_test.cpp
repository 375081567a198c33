// The SDL device wrapper pulls sound from the mixer, on SDL's silent dummy driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/backend/sdl/sdl_audio.h"

namespace pim {
namespace {

TEST(SdlAudioTest, OpenDeviceCallsTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Mixer mixer;
  SdlAudio audio(mixer);
  if (!audio.Open()) GTEST_SKIP() << "no dummy audio driver in this SDL build";
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer.FramesMixed() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(mixer.FramesMixed(), 0u);
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  // The subsystem stays up (quitting it can wait on its device watcher), and a new device opens on it.
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO, 0u);
  const std::uint64_t before = mixer.FramesMixed();
  ASSERT_TRUE(audio.Open());
  until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer.FramesMixed() == before && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(mixer.FramesMixed(), before);
}

}  // namespace
}  // namespace pim
