// The watch-for-coins buttons of the HUD, the result and the free-coins panel: one video per tap, and the
// reward only for a video watched to the end.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "screens/click_sound.h"
#include "services/ads_manager.h"

namespace pim {

// A tap while the button is on turns it off (a second tap before the video has come and gone asks for
// nothing more), clicks, and asks the ad front for a video of placement; once it was watched to the end,
// watched runs on the owner if the owner is still there. False when the button was off and the tap did
// nothing.
template <class Owner>
bool WatchForReward(Button* button, Owner& owner, RewardedAdsPlacement placement, void (Owner::*watched)()) {
  if (button && !button->interactable()) return false;
  if (button) button->SetInteractable(false);
  PlayButtonClick();
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return true;
  Weak<Owner> self = &owner;
  ads->WatchRewardedVideo(placement, [self, watched] {
    if (Owner* o = self.Get()) (o->*watched)();
  });
  return true;
}

}  // namespace pim
