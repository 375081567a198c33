// Playing the game's effects through the running mixer.
#include "art/game_sounds.h"

#include "platform/audio/audio.h"

namespace pim {

void GameSounds::Play(AudioClip SoundSet::*effect, float volume) {
  if (const SoundSet* effects = S().effects) Audio::PlayOneShot(effects->*effect, volume);
}

}  // namespace pim
