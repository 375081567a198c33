// Baking and installing the game font.
#include "art/game_font.h"

#include "platform/ui/atlas_font.h"

namespace pim {

UIFont* UseGameFont() {
  static AtlasFont font;
  static bool tried = false;
  if (!tried) {
    tried = true;
    font.Load("Comfortaa-Bold.ttf", {18, 24, 32, 42, 56, 72, 96});
  }
  font.EnsureUploaded();
  UIFont* ready = font.SizeCount() > 0 ? &font : nullptr;
  UIFont::SetDefault(ready);
  return ready;
}

}  // namespace pim
