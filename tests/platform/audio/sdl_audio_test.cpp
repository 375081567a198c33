// The SDL device wrapper pulls sound from the mixer, on SDL's silent dummy driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/audio/mixer.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "support/waits.h"

namespace pim {
namespace {

TEST(SdlAudioTest, OpenDeviceCallsTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Mixer mixer;
  SdlAudio audio(mixer);
  if (!audio.Open()) GTEST_SKIP() << "no dummy audio driver in this SDL build";
  EXPECT_TRUE(test::WaitUntil([&] { return mixer.FramesMixed() > 0; }));
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  // The subsystem stays up (quitting it can wait on its device watcher), and a new device opens on it.
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO, 0u);
  const std::uint64_t before = mixer.FramesMixed();
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(test::WaitUntil([&] { return mixer.FramesMixed() > before; }));
}

}  // namespace
}  // namespace pim
