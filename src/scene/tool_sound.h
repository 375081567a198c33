// The sound of the tool scenes (the level editor, the gallery): clicks and effects that obey the player's
// sound switch, and no music.
#pragma once

#include "platform/ui/ui_builder.h"

namespace pim {

class Scene;

// A sound manager for the scene's effects; it plays the run's sounds once the program has made them.
void AddToolSound(Scene& scene);
// The style with a click on every button, through that sound manager.
UIStyle WithClick(UIStyle style);

}  // namespace pim
