// Banner space for the ad front.
#include "scene/play_ad_hooks.h"

#include "infra/event_manager.h"
#include "platform/core/backend.h"

namespace pim {

void PlayAdHooks::SetBannerSize(float bannerPixels) {
  m_BannerHeight = bannerPixels + static_cast<float>(Screen::height()) / 20.0f;
  EventManager::TriggerEvent("BannerSizeUpdated");
}

}  // namespace pim
