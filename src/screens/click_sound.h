// The button click every screen plays when a control of its own is pressed, while sound is on.
#pragma once

#include "art/game_sounds.h"
#include "progress/player_profile.h"

namespace pim {

inline void PlayButtonClick() {
  const PlayerProfile* profile = PlayerProfile::Instance();
  if (profile && profile->GetSoundState() == 0) return;
  GameSounds::Play(&SoundSet::buttonClick);
}

}  // namespace pim
