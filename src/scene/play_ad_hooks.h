// Stands in for the screen flow until it exists: records the banner's space and announces it.
#pragma once

#include "platform/core/component.h"
#include "services/ad_hooks.h"

namespace pim {

class PlayAdHooks : public Component, public BannerSpace {
 public:
  // Screen pixels kept clear for the banner: its height plus a twentieth of the screen.
  float m_BannerHeight = 0;

  void SetBannerSize(float bannerPixels) override;
};

}  // namespace pim
