// The game's sounds of this run: made by the program when a sound device is open, none when silent.
#pragma once

#include "art/audio_synth.h"

namespace pim {

class GameSounds {
 public:
  // Not owned; the effects and the music must outlive their use. Music takes a while to make, so it comes later.
  static void Install(const SoundSet* effects) { s_Effects = effects; }
  static void SetMusic(const AudioClip* music) { s_Music = music; }
  static const SoundSet* effects() { return s_Effects; }
  static const AudioClip* music() { return s_Music; }

  // Plays one effect of the set (GameSounds::Play(&SoundSet::snap)); silent without sounds or a device.
  static void Play(AudioClip SoundSet::*effect, float volume = 1.0f);

 private:
  static inline const SoundSet* s_Effects = nullptr;
  static inline const AudioClip* s_Music = nullptr;
};

}  // namespace pim
