// The engine's audio: the running mixer, or silence. It plays the clips it is given and knows nothing of the
// game's sounds, of when they play, or of who opened the device.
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
