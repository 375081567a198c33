// The star counter: the player's star total, refreshed on "StarChanged" and when the screen flow shows it.
#pragma once

#include "infra/event_manager.h"
#include "screens/ui_panel.h"

namespace pim {

class Label;

class UIStarBar : public UIPanel {
 public:
  Label* m_TextStar = nullptr;

  // Keeps the layout's text until the first change or explicit refresh.
  void Start() override;
  void Refresh() override;

 private:
  Subscription m_Listener;
};

}  // namespace pim
