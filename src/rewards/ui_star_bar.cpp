// The star counter's text.
#include "rewards/ui_star_bar.h"

#include <string>

#include "platform/ui/label.h"
#include "progress/player_profile.h"

namespace pim {

void UIStarBar::Start() {
  m_Listener = EventManager::Listen(events::kStarChanged, this, [this] { Refresh(); });
}

// Reads the total from the profile, not from the event, so a direct call works too; without a
// profile the old text stays.
void UIStarBar::Refresh() {
  const PlayerProfile* profile = PlayerProfile::Instance();
  if (m_TextStar && profile) m_TextStar->SetNumber(profile->GetStar());
}

}  // namespace pim
