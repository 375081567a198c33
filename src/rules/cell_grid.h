// A level board as a plain value: rows × columns of cell values (0 none, -1 obstacle, k colour).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace pim {

using Cell = std::pair<int, int>;  // (row, col)

inline bool IsUp(int row, int col) { return ((row + col) & 1) == 0; }

struct CellGrid {
  int rows = 0;
  int cols = 0;
  std::vector<int> cells;  // row-major

  CellGrid() = default;
  CellGrid(int r, int c, int fill = 0) : rows(r), cols(c), cells(static_cast<size_t>(r * c), fill) {}

  static CellGrid From(int r, int c, std::vector<int> values) {
    CellGrid g;
    g.rows = r;
    g.cols = c;
    g.cells = std::move(values);
    g.cells.resize(static_cast<size_t>(r * c), 0);
    return g;
  }

  bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
  int At(int r, int c) const { return Inside(r, c) ? cells[static_cast<size_t>(r * cols + c)] : 0; }
  void Set(int r, int c, int v) { cells[static_cast<size_t>(r * cols + c)] = v; }
  bool operator==(const CellGrid&) const = default;
};

// The three edge neighbours of a cell (some may lie outside the grid).
inline std::array<Cell, 3> EdgeNeighbours(int r, int c) {
  return {Cell{r, c - 1}, Cell{r, c + 1}, IsUp(r, c) ? Cell{r + 1, c} : Cell{r - 1, c}};
}

// Drops empty rows and columns on every side, keeping cell orientation (shifts by an even sum).
CellGrid TrimKeepingOrientation(const CellGrid& grid);

// Board picture up to colour renaming and orientation-keeping shifts, for duplicate detection.
std::string CanonicalPicture(const CellGrid& grid);

// Maximal edge-connected groups of one positive value, in row-major order of their first cell.
struct Region {
  int color = 0;
  std::vector<Cell> cells;
};
std::vector<Region> FindRegions(const CellGrid& grid);

// Shape of a group of cells up to orientation-keeping translation.
std::vector<Cell> NormalisedShape(std::vector<Cell> cells);

}  // namespace pim
