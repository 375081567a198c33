// The game's look for the UI builder: its colours and its panel and button art.
#pragma once

#include "platform/ui/ui_builder.h"

namespace pim {

// No click of its own: a click must obey the player's sound switch, which only the sound manager knows, so
// each scene sets onAnyClick (or lets its controls play the click themselves).
UIStyle GameStyle();

}  // namespace pim
