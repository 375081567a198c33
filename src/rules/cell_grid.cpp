// Board helpers shared by the solver, the checks, the editor and the level generator.
#include "rules/cell_grid.h"

#include <algorithm>
#include <climits>

#include "rules/level_cutter.h"
#include "rules/tri_grid.h"

namespace pim {

namespace {

// Shift that brings (minRow, minCol) to (0, 0) or (0, 1) without flipping any triangle.
Cell EvenShift(int minRow, int minCol) {
  // A triangle points up or down by the parity of row + column, so the shift must have an even
  // sum. For a minimum of (2, 3) the sum is odd and the shift becomes (2, 2), which puts that
  // corner at (0, 1). The column shift can be -1, for (1, 0).
  if (((minRow + minCol) & 1) != 0) --minCol;
  return {minRow, minCol};
}

}  // namespace

CellGrid TrimKeepingOrientation(const CellGrid& grid) {
  int r0 = INT_MAX, c0 = INT_MAX, r1 = -1, c1 = -1;
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.cols; ++c)
      if (grid.At(r, c) != 0) {
        r0 = std::min(r0, r);
        c0 = std::min(c0, c);
        r1 = std::max(r1, r);
        c1 = std::max(c1, c);
      }
  // No cell was filled, and the INT_MAX minima would overflow when added in EvenShift.
  if (r1 < 0) return CellGrid{};
  const auto [dr, dc] = EvenShift(r0, c0);
  // Sized from the shift, not from c0: columns 3 to 5 shifted by 2 need a width of 4, with column
  // 0 left empty.
  CellGrid out(r1 - dr + 1, c1 - dc + 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) out.Set(r - dr, c - dc, grid.At(r, c));
  return out;
}

// Colours are numbered in order of first appearance, while 0 and -1 keep their values: a single
// row 7, 7, 3 gives "1x3:1,1,2,". The size in front keeps apart boards whose cells read alike but
// wrap at different widths.
std::string CanonicalPicture(const CellGrid& grid) {
  const CellGrid trimmed = TrimKeepingOrientation(grid);
  std::vector<std::pair<int, int>> renames;
  std::string out = std::to_string(trimmed.rows) + "x" + std::to_string(trimmed.cols) + ":";
  for (int v : trimmed.cells) {
    int name = v;
    if (v > 0) {
      auto it = std::find_if(renames.begin(), renames.end(), [v](auto& p) { return p.first == v; });
      if (it == renames.end()) {
        renames.emplace_back(v, static_cast<int>(renames.size()) + 1);
        it = renames.end() - 1;
      }
      name = it->second;
    }
    out += std::to_string(name);
    out += ',';
  }
  return out;
}

// The game's own cutting decides what a piece is; here the cells come back in board coordinates.
std::vector<Region> FindRegions(const CellGrid& grid) {
  TriGrid board;
  board.LoadCells(grid.cols, grid.rows, grid.cells);
  std::vector<Region> regions;
  for (const CutPiece& piece : CutPieces(board)) {
    Region region{piece.color, {}};
    region.cells.reserve(piece.rows.size());
    for (size_t i = 0; i < piece.rows.size(); ++i) region.cells.emplace_back(piece.r0 + piece.rows[i], piece.c0 + piece.cols[i]);
    regions.push_back(std::move(region));
  }
  return regions;
}

std::vector<Cell> NormalisedShape(std::vector<Cell> cells) {
  if (cells.empty()) return cells;
  int r0 = INT_MAX, c0 = INT_MAX;
  for (const auto& [r, c] : cells) {
    r0 = std::min(r0, r);
    c0 = std::min(c0, c);
  }
  const auto [dr, dc] = EvenShift(r0, c0);
  for (auto& [r, c] : cells) {
    r -= dr;
    c -= dc;
  }
  // Sorted so that the same shape compares equal whatever order its cells came in.
  std::sort(cells.begin(), cells.end());
  return cells;
}

}  // namespace pim
