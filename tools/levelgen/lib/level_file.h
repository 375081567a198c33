// Reading and writing level files in the game's JSON form, with every fault of form reported.
#pragma once

#include <string>
#include <vector>

#include "grid.h"

namespace pim::levelgen {

struct LevelFile {
  int pack = 1;
  int id = 1;
  int width = 20;
  int height = 9;
  std::vector<int> board;
  std::vector<int> index;

  // The first width × height entries as a grid, trimmed at the bottom and right like the game does.
  Grid TrimmedBoard() const;
};

// Parses text; every fault of form is appended to `faults` and the result is false.
bool ParseLevel(const std::string& text, LevelFile& out, std::vector<std::string>& faults);

std::string LevelToJson(const LevelFile& level);

bool ReadText(const std::string& path, std::string& text);
bool WriteText(const std::string& path, const std::string& text);

}  // namespace pim::levelgen
