// The game's way to the sound output: the running mixer and the clips made at start, or silence.
#pragma once

#include "platform/audio/audio_synth.h"
#include "platform/audio/mixer.h"

namespace pim {

class Audio {
 public:
  // Installed by the program when a device is open; headless runs install nothing and stay silent.
  static void Install(Mixer* mixer, const SoundSet* sounds) {
    s_Mixer = mixer;
    s_Sounds = sounds;
  }
  // Music takes a while to synthesise, so it arrives after start.
  static void SetMusic(const AudioClip* music) { s_Music = music; }

  static Mixer* mixer() { return s_Mixer; }
  static const SoundSet* sounds() { return s_Sounds; }
  static const AudioClip* music() { return s_Music; }

  static void PlayOneShot(const AudioClip& clip, float volume = 1.0f) {
    if (s_Mixer) s_Mixer->PlayOneShot(clip, volume);
  }

 private:
  static inline Mixer* s_Mixer = nullptr;
  static inline const SoundSet* s_Sounds = nullptr;
  static inline const AudioClip* s_Music = nullptr;
};

}  // namespace pim
