// Level files read strictly and written one per line, on top of the game's own LevelInfo.
#pragma once

#include <string>
#include <vector>

#include "rules/cell_grid.h"
#include "rules/level_info.h"

namespace pim {

// The first width × height cells as a grid, trimmed at the bottom and right by the game's own rule.
CellGrid TrimmedBoard(const LevelInfo& level);

// The game's reader keeps defaults for absent keys, as it must; a shipped file must carry all six keys and no
// others. Every fault of form is appended to `faults` and the result is false.
bool ParseLevel(const std::string& text, LevelInfo& out, std::vector<std::string>& faults);

// The file's text: the game's JSON form on one line.
std::string LevelToJson(const LevelInfo& level);

bool ReadText(const std::string& path, std::string& text);
bool WriteText(const std::string& path, const std::string& text);

}  // namespace pim
