// What a pack is called and holds, in the player's language: "Classic A", "3 to 5 pieces".
#pragma once

#include "platform/text/local_text.h"

namespace pim {

// The catalogue's English name stays the pack's name in the log and analytics; these are what players read.
LocalText PackTitle(int group, int pack);
LocalText PackPieces(int group, int pack);

}  // namespace pim
