// The button click every screen plays when a control of its own is pressed.
#pragma once

#include "sound/sound_manager.h"

namespace pim {

// Through the sound manager, so the sound switch silences it.
inline void PlayButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace pim
