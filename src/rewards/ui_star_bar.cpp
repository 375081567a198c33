// The star counter's text.
#include "rewards/ui_star_bar.h"

#include <string>

#include "platform/ui/label.h"
#include "progress/player_profile.h"

namespace pim {

void UIStarBar::Start() {
  // The listener holds a weak handle, so an event that finds the bar gone does nothing.
  Weak<UIStarBar> self = this;
  m_Listener = EventManager::StartListening("StarChanged", [self] {
    if (UIStarBar* bar = self.Get()) bar->Refresh();
  });
}

void UIStarBar::OnDestroy() {
  // Zero means Start never registered, so there is nothing to remove.
  if (m_Listener) EventManager::StopListening("StarChanged", m_Listener);
}

void UIStarBar::Refresh() {
  const PlayerProfile* profile = PlayerProfile::Instance();
  if (m_TextStar && profile) m_TextStar->SetText(std::to_string(profile->GetStar()));
}

}  // namespace pim
