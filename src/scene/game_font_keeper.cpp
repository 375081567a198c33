// The font follows the language.
#include "scene/game_font_keeper.h"

#include "art/game_font.h"
#include "infra/event_manager.h"

namespace pim {

// Subscribes to the two language events and rebakes the font on each, holding both subscriptions
// as members of the component.
void GameFontKeeper::Awake() {
  m_LanguageChange = EventManager::Listen(events::kLanguageChange, this, [] { UseGameFont(); });
  m_ListShown = EventManager::Listen(events::kLanguageListShown, this, [] { UseGameFontWithLanguageNames(); });
}

}  // namespace pim
