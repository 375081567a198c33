// The game's UI style.
#include "art/game_style.h"

#include "art/palette.h"

namespace pim {

UIStyle GameStyle() {
  UIStyle style;
  style.text = Palette::kTextLight;
  style.buttonText = Palette::kTextLight;
  style.panelSprite = "panel";
  style.buttonSprite = "button_green";
  return style;
}

}  // namespace pim
