// A sound manager without music, and the click that goes through it.
#include "scene/tool_sound.h"

#include "platform/core/scene.h"
#include "screens/click_sound.h"
#include "sound/sound_manager.h"

namespace pim {

void AddToolSound(Scene& scene) {
  auto* sound = scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
  sound->m_PlayMusicWhenReady = false;
}

UIStyle WithClick(UIStyle style) {
  style.onAnyClick = [] { PlayButtonClick(); };
  return style;
}

}  // namespace pim
