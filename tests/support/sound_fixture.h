// A mixer that is never played, with a set of tiny clips, so tests read what the game asked it to play.
#pragma once

#include <memory>

#include "art/audio_synth.h"
#include "art/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"

namespace pim::test {

// Installed for the fixture's life; the mixer's requests are the test's view of the speaker.
class TestSound {
 public:
  TestSound() {
    for (AudioClip* clip : {&set.buttonClick, &set.snap, &set.release, &set.boardFull, &set.starBurst, &set.music}) {
      clip->sampleRate = mixer.SampleRate();
      clip->samples.assign(64, 0.1f);
    }
    set.buttonClick.name = "click";
    set.snap.name = "snap";
    set.release.name = "release";
    set.boardFull.name = "full";
    set.starBurst.name = "star";
    set.music.name = "music";
    Audio::Install(&mixer);
    GameSounds::Install(&set);
  }
  ~TestSound() {
    GameSounds::Install(nullptr);
    GameSounds::SetMusic(nullptr);
    Audio::Install(nullptr);
  }
  TestSound(const TestSound&) = delete;
  TestSound& operator=(const TestSound&) = delete;

  // Lets the request queue drain, as the audio device would.
  void Drain() {
    float out[8];
    mixer.Mix(out, 4, 2);
  }
  // The name of the effect asked for last, or "" when none since `since` requests.
  std::string LastSince(std::uint64_t since) const {
    return mixer.oneShotsRequested() > since && mixer.lastOneShot() ? mixer.lastOneShot()->name : "";
  }

  Mixer mixer;
  SoundSet set;
};

}  // namespace pim::test
