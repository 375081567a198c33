// Stands in for the screen flow and the sound manager until they exist: records the banner's space and
// announces it, and silences the music under full-screen ads.
#pragma once

#include "platform/core/component.h"
#include "services/ad_hooks.h"

namespace pim {

class PlayAdHooks : public Component, public BannerSpace, public MusicControl {
 public:
  // Screen pixels kept clear for the banner: its height plus a twentieth of the screen.
  float m_BannerHeight = 0;

  void SetBannerSize(float bannerPixels) override;
  void OffMusic() override;
  void OnMusic() override;
};

}  // namespace pim
