// Which level folders a run uses: the editor's, and the one play reads edited levels from first.
#pragma once

#include <string>

#include "app/command_line.h"

namespace pim {

struct LevelDirs {
  std::string editor;  // where the editor reads and writes
  std::string played;  // read before the packaged levels; empty: the packaged levels only
};

// dataDir is the run's data folder (the player's own unless --data names another). A headless run is a
// test, a bot or a screenshot: it plays the player's edited files only when told where they are (or when it
// is the editor, whose Play reads what it saved).
LevelDirs ChooseLevelDirs(const CommandLine& options, const std::string& dataDir);

}  // namespace pim
