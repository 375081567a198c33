// Makes the game's sounds at start: short effects and a calm music loop that repeats without a seam.
#pragma once

#include <atomic>

#include "platform/audio/audio_clip.h"

namespace pim {

struct SoundSet {
  AudioClip buttonClick, snap, release, boardFull, starBurst, music;
};

class AudioSynth {
 public:
  explicit AudioSynth(int sampleRate = 44100);

  AudioClip ButtonClick() const;
  AudioClip Snap() const;
  AudioClip Release() const;
  AudioClip BoardFull() const;
  AudioClip StarBurst() const;
  // Eight bars of soft chords, bass and a simple melody; its last sample leads into its first. Made on a
  // thread of its own, it stops early when `stop` turns true and then returns an empty clip.
  AudioClip Music(const std::atomic<bool>* stop = nullptr) const;
  SoundSet BuildAll() const;

  int SampleRate() const { return m_Rate; }

 private:
  AudioClip Blank(const char* name, float seconds) const;
  int m_Rate;
};

}  // namespace pim
