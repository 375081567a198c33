// The game's own sounds as samples, made by code at start: short effects and a calm music loop that repeats
// without a seam (what plays them, and when, is platform/audio and sound/).
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace pim {

struct SoundSet {
  AudioClip buttonClick, snap, release, boardFull, starBurst, music;
};

// Makes the music loop a slice at a time (a few milliseconds each), for builds that cannot make it aside.
class MusicBuilder {
 public:
  explicit MusicBuilder(int sampleRate = 44100);
  // Does the next slice; true once the loop is complete.
  bool Step();
  bool Done() const { return m_Next >= SliceCount(); }
  // The finished loop (empty of meaning before Done).
  AudioClip Take();
  static int SliceCount();

 private:
  int m_Rate;
  int m_Next = 0;
  AudioClip m_Clip;
};

class AudioSynth {
 public:
  explicit AudioSynth(int sampleRate = 44100);

  AudioClip ButtonClick() const;
  AudioClip Snap() const;
  AudioClip Release() const;
  AudioClip BoardFull() const;
  AudioClip StarBurst() const;
  // Eight bars of soft chords, bass and a simple melody; its last sample leads into its first.
  AudioClip Music() const;
  SoundSet BuildAll() const;

  int SampleRate() const { return m_Rate; }

 private:
  AudioClip Blank(const char* name, float seconds) const;
  int m_Rate;
};

}  // namespace pim
