// The game's one typeface, baked once per run at the sizes the screens use and made the labels' default.
#pragma once

#include "platform/ui/ui_font.h"

namespace pim {

// Pixel sizes of the baked typeface, a step of about a third apart.
inline constexpr const char* kGameFontFile = "Comfortaa-Bold.ttf";
inline constexpr int kGameFontPixelSizes[] = {18, 24, 32, 42, 56, 72, 96};

// Loads on first call and re-uploads after the texture store was cleared; none when the font file is
// missing (labels then draw nothing, and the reason is logged).
UIFont* UseGameFont();

}  // namespace pim
