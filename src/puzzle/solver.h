// Exact-cover solver: places every piece by translation so each playable cell is covered once.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/cell_grid.h"

namespace pim {

__extension__ typedef unsigned __int128 CellMask;

struct Placement {
  int piece = 0;
  int row = 0;  // board cell of the piece's local (0, 0); row + col is even
  int col = 0;
  CellMask mask = 0;
};

struct SolveResult {
  bool valid = false;     // false when the board cannot be posed (too many cells, no pieces)
  int solutions = 0;      // stops counting at the limit
  int64_t nodes = 0;      // search nodes visited
  int64_t branchPoints = 0;  // nodes where even the most constrained choice had several options
  int64_t guesses = 0;    // options beyond the first at those nodes
  std::vector<Placement> first;  // the first solution found, one placement per piece
};

class Solver {
 public:
  // Pieces are the board's colour regions; their cells are the playable cells (value > 0).
  explicit Solver(const CellGrid& board);
  // Pieces given apart from the board, whose cells with value > 0 are the ones to cover.
  Solver(const CellGrid& board, const std::vector<std::vector<Cell>>& pieces);

  SolveResult Solve(int limit = 2);

  int PieceCount() const { return static_cast<int>(m_Pieces.size()); }
  int PlacementCount() const { return static_cast<int>(m_Placements.size()); }

  // Difficulty from a finished search: the branch points a forced-first search still needs.
  static int Difficulty(const SolveResult& result) { return static_cast<int>(result.branchPoints); }

 private:
  void Index(const CellGrid& board);
  void AddPiece(const std::vector<Cell>& cells);
  void Search(int depth, const std::vector<int>& live, uint32_t usedPieces, CellMask freeCells);

  std::vector<std::vector<Cell>> m_Pieces;  // local cells, (0, 0) on an up cell
  std::vector<Placement> m_Placements;
  std::vector<int> m_CellIndex;             // board cell → bit, or -1
  std::vector<Cell> m_BitCell;
  int m_Rows = 0;
  int m_Cols = 0;
  bool m_Valid = false;

  int m_Limit = 2;
  SolveResult m_Result;
  std::vector<int> m_Path;
  std::vector<std::vector<int>> m_LiveByDepth;
};

}  // namespace pim
