// The game's one typeface, baked once per run at the sizes the screens use for the characters of the
// language in use, with the faces of the scripts it lacks, and made the labels' default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text/language.h"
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

// The characters of every language's own name, for the settings' list of languages.
inline constexpr const char* kLanguageNamesFaceFile = "NotoSansCJK-Bold-names.otf";

// What a bake holds: the sizes for a screen, the characters beyond the basic set, and the faces to draw
// them from, the typeface first.
struct GameFontCover {
  std::vector<int> sizes;
  std::vector<char32_t> characters;
  std::vector<std::string> faces;
  bool operator==(const GameFontCover&) const = default;
};
// For the language in use (Texts::Current()); with every language's own name too once they have been shown.
GameFontCover GameFontCoverFor(int screenWidth, int screenHeight, bool withLanguageNames);

// The typeface baked for a screen ahead of its use: the files are read on the calling thread (resources
// belong to the engine's context), the baking may go to any thread.
struct GameFontBake {
  GameFontCover cover;
  AtlasFont font;
};
// The faces' bytes; none when the typeface itself is missing (a face of another script that is missing is
// left out, said in the log).
std::optional<std::vector<std::vector<unsigned char>>> ReadGameFontFaces(const GameFontCover& cover);
GameFontBake BakeGameFont(GameFontCover cover, std::optional<std::vector<std::vector<unsigned char>>> faces);

// Bakes for the screen and the language in use on first call and again when either needs other glyphs, or
// takes over `baked` when it was made for exactly those; re-uploads after the texture store was cleared.
// None when the font file is missing (labels then draw nothing, and the reason is logged).
UIFont* UseGameFont(int screenWidth, int screenHeight, GameFontBake* baked = nullptr);
// The same for the screen of the running engine, for scene builders and a change of language.
UIFont* UseGameFont();
// From now on for this run the font holds every language's own name as well (the settings' list shows them
// whatever the language in use), baked at once if it lacked them.
UIFont* UseGameFontWithLanguageNames();

}  // namespace pim
