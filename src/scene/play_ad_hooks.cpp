// Banner space and music for the ad front.
#include "scene/play_ad_hooks.h"

#include "infra/event_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/backend.h"
#include "progress/player_profile.h"

namespace pim {

// Keeps the banner's reserved height and turns the music down and up around ads. The height is
// stored before the event goes out, so a listener that reads it gets the new value.
void PlayAdHooks::SetBannerSize(float bannerPixels) {
  m_BannerHeight = bannerPixels + static_cast<float>(Screen::height()) / 20.0f;
  EventManager::TriggerEvent("BannerSizeUpdated");
}

void PlayAdHooks::OffMusic() {
  if (Mixer* mixer = Audio::mixer()) mixer->SetMusicVolume(0);
}

void PlayAdHooks::OnMusic() {
  PlayerProfile* profile = PlayerProfile::Instance();
  // Without a profile the music counts as on.
  const bool musicOn = !profile || profile->GetMusicState() == 1;
  if (Mixer* mixer = Audio::mixer(); mixer && musicOn) mixer->SetMusicVolume(1);
}

}  // namespace pim
