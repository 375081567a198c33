// Small boards written as text for the level tool's tests: one string per row, cells apart by spaces,
// "." no cell, "#" an obstacle, a number a piece's colour.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "lib/grid.h"
#include "rules/level_file.h"

namespace pim::levelgen::testing {

inline Grid Board(const std::vector<std::string>& rows) {
  std::vector<std::vector<int>> cells;
  size_t cols = 0;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    std::vector<int> values;
    for (std::string token; in >> token;) values.push_back(token == "." ? 0 : token == "#" ? -1 : std::stoi(token));
    cols = std::max(cols, values.size());
    cells.push_back(values);
  }
  Grid g(static_cast<int>(rows.size()), static_cast<int>(cols));
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c) g.Set(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
  return g;
}

// A level file of the board for pack `pack`, level `level`, laid out in the given storage order.
inline LevelInfo File(const Grid& board, int pack, int level, std::vector<int> index) {
  LevelInfo f;
  f.m_Pack = pack;
  f.m_ID = level;
  f.m_Width = board.cols;
  f.m_Height = board.rows;
  f.m_Board = board.cells;
  f.m_Index = std::move(index);
  return f;
}

}  // namespace pim::levelgen::testing
