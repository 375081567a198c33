// The game's sounds of this run: made by the program when a sound device is open, none when silent.
#pragma once

#include "art/audio_synth.h"
#include "platform/base/engine_context.h"

namespace pim {

class GameSounds {
 public:
  // Not owned; the effects and the music must outlive their use. Music takes a while to make, so it comes later.
  static void Install(const SoundSet* effects) { S().effects = effects; }
  static void SetMusic(const AudioClip* music) { S().music = music; }
  static const SoundSet* effects() { return S().effects; }
  static const AudioClip* music() { return S().music; }

  // Plays one effect of the set (GameSounds::Play(&SoundSet::snap)); silent without sounds or a device.
  static void Play(AudioClip SoundSet::*effect, float volume = 1.0f);

 private:
  struct Installed {
    const SoundSet* effects = nullptr;
    const AudioClip* music = nullptr;
  };
  static Installed& S() { return EngineContext::Current().Get<Installed>(); }
};

}  // namespace pim
