// Flood fill through shared edges over the in-use area of a board.
#include "rules/level_cutter.h"

#include <algorithm>
#include <utility>

namespace pim {

std::vector<CutPiece> CutPieces(const TriGrid& board) {
  std::vector<CutPiece> pieces;
  int h = board.m_Height, w = board.m_Width;
  Grid2D<bool> visited(h, w, false);
  std::vector<std::pair<int, int>> stack, cells;

  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      int k = board.m_Map.at(r, c);
      if (k < 1 || visited.at(r, c)) continue;
      cells.clear();
      stack.assign(1, {r, c});
      visited.at(r, c) = true;
      while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        cells.emplace_back(a, b);
        // Left, right, and the cell sharing the flat side: below an up cell, above a down cell.
        int vertical = (a + b) % 2 == 0 ? a + 1 : a - 1;
        const std::pair<int, int> next[3] = {{a, b - 1}, {a, b + 1}, {vertical, b}};
        for (auto [na, nb] : next) {
          if (!board.InUse(na, nb) || visited.at(na, nb) || board.m_Map.at(na, nb) != k) continue;
          visited.at(na, nb) = true;
          stack.emplace_back(na, nb);
        }
      }
      std::sort(cells.begin(), cells.end());

      CutPiece piece;
      piece.color = k;
      piece.r0 = cells.front().first;
      piece.c0 = cells.front().second;
      for (auto [a, b] : cells) piece.c0 = std::min(piece.c0, b);
      piece.r0 -= piece.r0 % 2;  // even shifts keep every cell's orientation
      piece.c0 -= piece.c0 % 2;
      piece.rows.reserve(cells.size());
      piece.cols.reserve(cells.size());
      for (auto [a, b] : cells) {
        piece.rows.push_back(a - piece.r0);
        piece.cols.push_back(b - piece.c0);
      }
      piece.shape = PieceShape::FromCells(piece.rows, piece.cols, k);
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

}  // namespace pim
