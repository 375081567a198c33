// Rating: the store page opens without the focus-return interstitial meeting the player on the way back.
#include "screens/ui_rate.h"

#include "screens/click_sound.h"
#include "screens/ui_popup.h"
#include "services/orvik_lib.h"

namespace pim {

void UIRate::OnRate5Stars() {
  PlayButtonClick();
  // It marks the trip out itself, and only when a store page really opens: a flag set here would stay set
  // without one and cost the next return to the game its interstitial.
  if (OrvikLib* lib = OrvikLib::Instance()) lib->OpenStoreRating();
}

void UIRate::OnRate4Stars() {
  PlayButtonClick();
  if (UIPopup* popup = GetComponent<UIPopup>()) popup->Hide();
}

void UIRate::OnClose() { PlayButtonClick(); }

}  // namespace pim
