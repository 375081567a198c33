// The star counter: the player's star total, refreshed on "StarChanged" and when the screen flow shows it.
#pragma once

#include "infra/event_manager.h"
#include "platform/core/component.h"

namespace pim {

class Label;

class UIStarBar : public Component {
 public:
  Label* m_TextStar = nullptr;

  // Keeps the layout's text until the first change or explicit refresh.
  void Start() override;
  void OnDestroy() override;
  void Refresh();

 private:
  ListenerId m_Listener = 0;
};

}  // namespace pim
