// Cuts a board's colour regions into pieces: the pieces a level is played with.
#pragma once

#include <vector>

#include "rules/piece_shape.h"
#include "rules/tri_grid.h"

namespace pim {

struct CutPiece {
  int color = 0;
  int r0 = 0, c0 = 0;          // board cell under local (0, 0): both even, so it points up
  std::vector<int> rows, cols;  // local cells, row-major
  PieceShape shape;
};

// Every maximal edge-connected region of one colour number ≥ 1 in the in-use area, in the order in
// which a row-major scan meets its first cell.
std::vector<CutPiece> CutPieces(const TriGrid& board);

}  // namespace pim
