// The game's one typeface, baked once per run at the sizes the screens use and made the labels' default.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/atlas_font.h"
#include "platform/ui/ui_font.h"

namespace pim {

inline constexpr const char* kGameFontFile = "Comfortaa-Bold.ttf";
// Pixel sizes the typeface can be baked at, a step of about a third apart.
inline constexpr int kGameFontPixelSizes[] = {18, 24, 32, 42, 56, 72, 96};
// Text the screens set, in canvas units; a label outside draws the nearest baked size scaled.
inline constexpr float kSmallestText = 24, kLargestText = 120;

// The pixel sizes labels can pick on a screen of that many pixels, whether the canvas matches its width or
// its height.
std::vector<int> GameFontSizes(int screenWidth, int screenHeight);

// The typeface baked for a screen ahead of its use: the file is read on the calling thread (resources belong
// to the engine's context), the baking may go to any thread.
struct GameFontBake {
  std::vector<int> sizes;
  AtlasFont font;
};
std::optional<std::vector<unsigned char>> ReadGameFont();
GameFontBake BakeGameFont(int screenWidth, int screenHeight, std::optional<std::vector<unsigned char>> fontData);

// Bakes for the screen on first call and again when a screen needs other sizes, or takes over `baked` when it
// was made for those sizes; re-uploads after the texture store was cleared. None when the font file is missing
// (labels then draw nothing, and the reason is logged).
UIFont* UseGameFont(int screenWidth, int screenHeight, GameFontBake* baked = nullptr);
// The same for the screen of the running engine, for scene builders.
UIFont* UseGameFont();

}  // namespace pim
