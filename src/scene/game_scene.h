// The game scene: the play area with every screen and popup of the game over it, and the screen flow.
#pragma once

#include <optional>

#include "rules/level_address.h"

namespace pim {

class LocalNotifications;
class Scene;
class ServiceSet;

struct GameOptions {
  // Straight into this level, skipping the first-launch sequence; the flow around it is the normal one.
  std::optional<LevelAddress> level;
  bool dev = false;                           // developer shortcuts: F wins, Space walks through the levels
  ServiceSet* services = nullptr;             // none: no remote settings, analytics or ads
  LocalNotifications* notifications = nullptr;  // none: reminders are not kept
};

void BuildGameScene(Scene& scene, const GameOptions& options);

}  // namespace pim
