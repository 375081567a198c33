// The game's way to the sound output: the running mixer, or silence.
#pragma once

#include "platform/audio/mixer.h"

namespace pim {

class Audio {
 public:
  // Installed by the program when a device is open; headless runs install nothing and stay silent.
  static void Install(Mixer* mixer) { s_Mixer = mixer; }
  static Mixer* mixer() { return s_Mixer; }

  static void PlayOneShot(const AudioClip& clip, float volume = 1.0f) {
    if (s_Mixer) s_Mixer->PlayOneShot(clip, volume);
  }

 private:
  static inline Mixer* s_Mixer = nullptr;
};

}  // namespace pim
