// Brings the sound manager the play controller's moves and the ad front's full-screen ads.
#pragma once

#include "platform/core/component.h"
#include "puzzle/play_events.h"
#include "services/ad_hooks.h"

namespace pim {

// The scene layout subscribes it to the play controller's listeners in the Sound place and hands it to the
// ad front as its music control. Everything goes to SoundManager::Instance(); without one it is silent.
class SoundHooks : public Component, public PlayEvents, public MusicControl {
 public:
  void PlayButtonClick() override;
  void PlayReleaseBlock() override;
  void PlaySnapOnBoard() override;
  void PlayBoardFulfilled() override;

  void OffMusic() override;
  void OnMusic() override;
};

}  // namespace pim
