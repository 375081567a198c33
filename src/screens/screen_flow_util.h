// Null-safe switches for the panels the screen flow may lack, and the catalogue bounds it checks.
#pragma once

#include "platform/core/game_object.h"
#include "rules/pack_catalogue.h"
#include "screens/ui_panel.h"

namespace pim::screen_flow {

inline constexpr int kLastLevel = kLevelsPerPack - 1;

inline void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

inline void SetActive(Component* component, bool on) {
  if (component) component->gameObject().SetActive(on);
}

inline void HidePanel(UIPanel* panel) {
  if (panel) panel->Hide();
}

inline bool InCatalogue(int group, int pack) {
  if (group == 0) return pack >= 0 && pack < static_cast<int>(kBasicPackages.size());
  if (group == 1) return pack >= 0 && pack < static_cast<int>(kPremiumPackages.size());
  return false;
}

}  // namespace pim::screen_flow
