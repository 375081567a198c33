// The game's look for the UI builder: its colours, its panel and button art, and a click on every button.
#pragma once

#include "platform/ui/ui_builder.h"

namespace pim {

UIStyle GameStyle();

}  // namespace pim
