// The mixer's levels, voice pool, music loop and mute switches, read back from mixed buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/base/log.h"

namespace pim {
namespace {

// One sample per frame, so frames is also the clip's length. Its fixed name is what the refusal
// message is checked for.
AudioClip Constant(float value, int frames, int rate = 44100) {
  return {"constant", rate, std::vector<float>(static_cast<std::size_t>(frames), value)};
}

std::vector<float> MixFrames(Mixer& mixer, int frames, int channels = 2) {
  // Filled with 9 so that a frame Mix skips, or adds to instead of overwriting, shows up as a
  // wrong level.
  std::vector<float> out(static_cast<std::size_t>(frames * channels), 9.0f);
  mixer.Mix(out.data(), frames, channels);
  return out;
}

TEST(MixerTest, OneShotsScaleByVolumeSumAndEnd) {
  Mixer mixer;
  AudioClip a = Constant(0.4f, 100), b = Constant(0.2f, 50);
  mixer.PlayOneShot(a, 0.5f);
  std::vector<float> out = MixFrames(mixer, 10);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.2f) << "both channels";
  mixer.PlayOneShot(b, 1.0f);
  mixer.PlayOneShot(b, 1.0f);
  // Ten of the first clip's 100 frames are already played, so here it ends at frame 90, while the
  // two 50-frame clips on top of it end at frame 50.
  out = MixFrames(mixer, 200, 1);
  EXPECT_FLOAT_EQ(out[0], 0.2f + 0.2f + 0.2f);
  EXPECT_FLOAT_EQ(out[49], 0.6f);
  EXPECT_FLOAT_EQ(out[50], 0.2f) << "the short clips ended";
  EXPECT_FLOAT_EQ(out[89], 0.2f);
  EXPECT_FLOAT_EQ(out[90], 0.0f) << "the first clip ended after its 100 frames";
}

TEST(MixerTest, AFullPoolStealsTheOldestVoice) {
  Mixer mixer;
  AudioClip quiet = Constant(0.01f, 1000), oldest = Constant(0.3f, 1000), loud = Constant(0.5f, 1000);
  mixer.PlayOneShot(oldest);
  for (int i = 1; i < Mixer::kVoices; ++i) mixer.PlayOneShot(quiet);
  // This mix comes before the loud clip so that all the voices are already sounding when it
  // arrives.
  EXPECT_NEAR(MixFrames(mixer, 1, 1)[0], 0.3f + 15 * 0.01f, 1e-5f);
  mixer.PlayOneShot(loud);
  // Stealing a quiet voice would give 0.3 + 0.5 + 14 * 0.01 = 0.94, and dropping the new clip
  // would leave 0.45.
  EXPECT_NEAR(MixFrames(mixer, 1, 1)[0], 0.5f + 15 * 0.01f, 1e-5f);
}

TEST(MixerTest, MusicLoopsWithoutASeamAndFollowsItsVolume) {
  Mixer mixer;
  AudioClip music{"ramp", 44100, {}};
  for (int i = 0; i < 300; ++i) music.samples.push_back(static_cast<float>(i % 300) / 1000.0f);
  mixer.PlayMusic(&music);
  std::vector<float> out = MixFrames(mixer, 1000, 1);
  for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[i], music.samples[i % 300]) << i;

  mixer.SetMusicVolume(0.25f);
  out = MixFrames(mixer, 2000, 1);
  float previousGain = 1;
  for (int i = 1; i < 2000; ++i) {
    // The first mix played 1000 frames, three loops and 100 more, so this one begins at sample
    // 100.
    int at = (1000 + i) % 300;
    // The ramp's first sample is 0, which gives no gain to divide out.
    if (at == 0) continue;
    float gain = out[i] / music.samples[at];
    EXPECT_LE(gain, previousGain + 1e-4f) << "glides down, never jumps back " << i;
    previousGain = gain;
  }
  EXPECT_NEAR(previousGain, 0.25f, 1e-4f) << "settles at the new volume within a few milliseconds";
  EXPECT_GT(out[10] / music.samples[(1010) % 300], 0.9f) << "no sudden step";

  mixer.PlayMusic(nullptr);
  // After 3000 frames the loop is back at its start, where frame 0 would be silent even if the
  // music still played; frame 4 would not.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 5, 1)[4], 0.0f);
}

TEST(MixerTest, MutedSwitchesMixNothing) {
  Mixer mixer;
  // The effect outlasts all the mixes below, so silence can't come from it simply running out.
  AudioClip shot = Constant(0.5f, 20000), music = Constant(0.3f, 500);
  mixer.SetSoundMuted(true);
  mixer.SetMusicMuted(true);
  mixer.PlayOneShot(shot);
  mixer.PlayMusic(&music);
  for (float v : MixFrames(mixer, 4000)) ASSERT_EQ(v, 0.0f);

  // Unmuting brings the music back; effects started while muted stay unplayed.
  mixer.SetMusicMuted(false);
  // The last frame is read, once the gain has had time to rise. Sound is still muted, so this
  // level is the music's alone.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 4000, 1).back(), 0.3f);
  // Muting while an effect plays fades it and ends it.
  mixer.SetMusicMuted(true);
  mixer.SetSoundMuted(false);
  mixer.PlayOneShot(shot);
  // Starts the effect, so that the mute meets a playing voice and not a waiting request.
  MixFrames(mixer, 100, 1);
  mixer.SetSoundMuted(true);
  std::vector<float> out = MixFrames(mixer, 4000, 1);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_EQ(out.back(), 0.0f);
  mixer.SetSoundMuted(false);
  EXPECT_EQ(MixFrames(mixer, 10, 1)[9], 0.0f) << "the faded effect does not resume";
}

TEST(MixerTest, RefusesClipsOfAnotherRateAndReportsAFullQueue) {
  CaptureLogSink log;
  Mixer mixer(48000);
  AudioClip wrong = Constant(0.5f, 10, 44100), right = Constant(0.01f, 10, 48000);
  mixer.PlayOneShot(wrong);
  mixer.PlayMusic(&wrong);
  EXPECT_EQ(MixFrames(mixer, 4, 1)[0], 0.0f);
  EXPECT_TRUE(log.ContainsError("Clip constant is at 44100 Hz"));
  // Nothing is mixed in between, so the queue can't drain: several requests overflow, yet only one
  // line is logged.
  for (int i = 0; i < Mixer::kQueueSize + 5; ++i) mixer.PlayOneShot(right);
  EXPECT_EQ(log.Count("queue is full"), 1);
  // The queued clips outnumber the voices, so the level stops at a full pool.
  EXPECT_NEAR(MixFrames(mixer, 1, 1)[0], Mixer::kVoices * 0.01f, 1e-5f);
}

}  // namespace
}  // namespace pim
