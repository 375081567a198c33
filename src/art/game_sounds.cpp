// Playing the game's effects through the running mixer.
#include "art/game_sounds.h"

#include "platform/audio/audio.h"

namespace pim {

void GameSounds::Play(AudioClip SoundSet::*effect, float volume) {
  if (s_Effects) Audio::PlayOneShot(s_Effects->*effect, volume);
}

}  // namespace pim
