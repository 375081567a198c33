// The play scene's layout: camera, boards, anchors, storage area, templates, pools and the first level.
#pragma once

#include <optional>

#include "platform/core/template.h"
#include "puzzle/level_address.h"

namespace pim {

class Scene;
class ServiceSet;

struct PlayOptions {
  // The level shown first; without one the player goes on where they left off: the next level of the
  // pack played last.
  std::optional<LevelAddress> level;
  bool loadLevel = true;  // tests may load levels themselves
  bool dev = false;       // developer shortcuts (the F key wins at once)
  ServiceSet* services = nullptr;  // none: no remote settings, analytics or ads (tests)
  // A test play from the editor leaves the player's progress alone: the scene then has no profile.
  bool recordProgress = true;
};

// Templates of the pooled objects; the artwork comes from the sprite library when it is loaded.
struct PlayTemplates {
  Template tile, block, hinder, boardTile, reward;
  static PlayTemplates Make();
};

void BuildPlayScene(Scene& scene, const PlayOptions& options);

}  // namespace pim
