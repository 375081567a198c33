// The level editor scene's layout: the painting and storage boards, their cell visuals, the palette, the
// buttons and the status line, and the way to a test play of the level and back.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "rules/level_address.h"

namespace pim {

class Scene;

struct EditorOptions {
  std::string levelDir;  // where the editor reads and writes levels
  std::string prefix;    // checked by the editor; a refused one leaves the prefix empty
  // Open this level of the game at start (level counted from 0); without one the editor opens level 1.
  std::optional<LevelAddress> level;
};

// What the editor was showing when it left for a test play, so it comes back to the same level.
struct EditorSession {
  EditorOptions options;
};

// The session lives as long as the scene is registered; a test play and the way back both go through it.
void BuildEditorScene(Scene& scene, const std::shared_ptr<EditorSession>& session);

}  // namespace pim
