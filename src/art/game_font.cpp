// Baking and installing the game font.
#include "art/game_font.h"

#include <algorithm>

#include "platform/core/backend.h"

namespace pim {

std::vector<int> GameFontSizes(int screenWidth, int screenHeight) {
  // The canvas is laid out for 1080 × 1920 and scaled to match the screen's width or its height.
  const float byWidth = static_cast<float>(screenWidth) / 1080.0f, byHeight = static_cast<float>(screenHeight) / 1920.0f;
  return UIFont::SizesInReach(kGameFontPixelSizes, kSmallestText, kLargestText, std::min(byWidth, byHeight),
                              std::max(byWidth, byHeight));
}

std::optional<std::vector<unsigned char>> ReadGameFont() { return FontAtlas::LoadFontFile(kGameFontFile); }

GameFontBake BakeGameFont(int screenWidth, int screenHeight, std::optional<std::vector<unsigned char>> fontData) {
  GameFontBake bake;
  bake.sizes = GameFontSizes(screenWidth, screenHeight);
  if (fontData) bake.font.Bake(kGameFontFile, std::move(*fontData), bake.sizes);  // a missing file was logged
  return bake;
}

UIFont* UseGameFont(int screenWidth, int screenHeight, GameFontBake* baked) {
  // One object for the whole run, so labels holding the default keep pointing at a live font.
  static AtlasFont font;
  static std::vector<int> tried;
  const std::vector<int> sizes = GameFontSizes(screenWidth, screenHeight);
  // A font that failed to load (a missing file) is tried again next time, not remembered as done.
  if (sizes != tried || font.SizeCount() == 0) {
    tried = sizes;
    if (baked && baked->sizes == sizes) {
      font = std::move(baked->font);
    } else {
      font.Load(kGameFontFile, sizes);
    }
  }
  font.EnsureUploaded();
  UIFont* ready = font.SizeCount() > 0 ? &font : nullptr;
  UIFont::SetDefault(ready);
  return ready;
}

UIFont* UseGameFont() { return UseGameFont(Screen::width(), Screen::height()); }

}  // namespace pim
