// The made sounds: in range, quiet at both ends, and a music loop whose seam cannot be heard.
#include <gtest/gtest.h>

#include <cmath>

#include "art/audio_synth.h"

namespace pim {
namespace {

float Peak(const AudioClip& c) {
  float p = 0;
  for (float v : c.samples) p = std::max(p, std::fabs(v));
  return p;
}

TEST(AudioSynthTest, EffectsAreShortBoundedAndStartAndEndSilent) {
  AudioSynth synth(44100);
  const AudioClip clips[] = {synth.ButtonClick(), synth.Snap(), synth.Release(), synth.BoardFull(), synth.StarBurst()};
  for (const AudioClip* c = clips; c != clips + 5; ++c) {
    EXPECT_EQ(c->sampleRate, 44100);
    EXPECT_GT(c->Seconds(), 0.02f) << c->name;
    EXPECT_LT(c->Seconds(), 1.5f) << c->name;
    EXPECT_GT(Peak(*c), 0.2f) << c->name;
    EXPECT_LE(Peak(*c), 0.7f) << c->name;
    EXPECT_LT(std::fabs(c->samples.front()), 0.02f) << c->name;
    EXPECT_LT(std::fabs(c->samples.back()), 0.01f) << c->name;
  }
}

TEST(AudioSynthTest, MusicLoopsSeamlessly) {
  AudioClip music = AudioSynth(44100).Music();
  EXPECT_GT(music.Seconds(), 16.0f);
  EXPECT_LT(music.Seconds(), 32.0f);
  EXPECT_LE(Peak(music), 0.5f + 1e-4f);
  // The step across the seam is no larger than the steps inside the track.
  float largest = 0;
  for (std::size_t i = 1; i < music.samples.size(); ++i) largest = std::max(largest, std::fabs(music.samples[i] - music.samples[i - 1]));
  float seam = std::fabs(music.samples.front() - music.samples.back());
  EXPECT_LT(seam, largest * 0.5f);
  // Sound is present around the seam rather than a gap of silence.
  float energy = 0;
  for (int i = 0; i < 4410; ++i) energy += std::fabs(music.samples[static_cast<std::size_t>(i)]);
  EXPECT_GT(energy / 4410, 0.005f);
}

}  // namespace
}  // namespace pim
