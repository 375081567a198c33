// Baking and installing the game font.
#include "scene/game_font.h"

#include <iterator>

#include "platform/ui/atlas_font.h"

namespace pim {

UIFont* UseGameFont() {
  static AtlasFont font;
  static bool tried = false;
  if (!tried) {
    // Set before loading, so a load that bakes no size isn't tried again; later calls then install
    // null as the default font too.
    tried = true;
    font.Load(kGameFontFile, {std::begin(kGameFontPixelSizes), std::end(kGameFontPixelSizes)});
  }
  font.EnsureUploaded();
  UIFont* ready = font.SizeCount() > 0 ? &font : nullptr;
  UIFont::SetDefault(ready);
  return ready;
}

}  // namespace pim
