// The game's way to the sound output: the running mixer, or silence.
#pragma once

#include "platform/audio/mixer.h"
#include "platform/base/engine_context.h"

namespace pim {

class Audio {
 public:
  // Installed by the program when a device is open; headless runs install nothing and stay silent.
  static void Install(Mixer* mixer) { S().mixer = mixer; }
  static Mixer* mixer() { return S().mixer; }

  static void PlayOneShot(const AudioClip& clip, float volume = 1.0f) {
    if (Mixer* m = S().mixer) m->PlayOneShot(clip, volume);
  }

 private:
  struct Installed {
    Mixer* mixer = nullptr;
  };
  static Installed& S() { return EngineContext::Current().Get<Installed>(); }
};

}  // namespace pim
