// Keeps the game font's glyphs those of the language in use: baked again when the player picks another, and
// with every language's own name once the settings' list of languages shows.
#pragma once

#include "infra/subscription.h"
#include "platform/core/component.h"

namespace pim {

class GameFontKeeper : public Component {
 public:
  void Awake() override;

 private:
  Subscription m_LanguageChange;
  Subscription m_ListShown;
};

}  // namespace pim
