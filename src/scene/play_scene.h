// The play area: camera, managers, boards, anchors, storage area, templates and pools. The game scene puts
// its screens over it; the play scene alone (the editor's test play, the puzzle's tests) is just the area.
#pragma once

#include <optional>

#include "platform/core/template.h"
#include "rules/level_address.h"

namespace pim {

class AdsManager;
class CameraScaler;
class GameManager;
class GameObject;
class Label;
class RewardCoinLayer;
class Scene;
class ServiceSet;

struct PlayOptions {
  // The play scene alone starts in this level; without one nothing is loaded (tests load levels themselves).
  std::optional<LevelAddress> level;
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

// What the layouts built on the area wire into.
struct PlayArea {
  GameManager* game = nullptr;
  GameObject* managers = nullptr;
  CameraScaler* cameraScaler = nullptr;
  AdsManager* ads = nullptr;
  RewardCoinLayer* coinLayer = nullptr;
};

// Inside the caller's build.
PlayArea BuildPlayArea(Scene& scene, const PlayOptions& options);
// The area with a level label of its own, starting in options.level.
void BuildPlayScene(Scene& scene, const PlayOptions& options);

}  // namespace pim
