// Rating: the store page opens without the focus-return interstitial meeting the player on the way back.
#include "screens/ui_rate.h"

#include "screens/click_sound.h"
#include "screens/ui_popup.h"
#include "services/orvik_lib.h"

namespace pim {

void UIRate::OnRate5Stars() {
  PlayButtonClick();
  if (OrvikLib* lib = OrvikLib::Instance()) {
    lib->isWaitingAds = true;
    lib->OpenStoreRating();
  }
}

void UIRate::OnRate4Stars() {
  PlayButtonClick();
  if (UIPopup* popup = GetComponent<UIPopup>()) popup->Hide();
}

void UIRate::OnClose() { PlayButtonClick(); }

}  // namespace pim
