// The button click every screen plays when a control of its own is pressed.
#pragma once

#include "art/game_sounds.h"

namespace pim {

inline void PlayButtonClick() { GameSounds::Play(&SoundSet::buttonClick); }

}  // namespace pim
