// Exact-cover solver: places every piece by translation so each playable cell is covered once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/cell_grid.h"

namespace pim {

struct Placement {
  int piece = 0;
  int row = 0;  // board cell of the piece's local (0, 0); row + col is even
  int col = 0;
};

struct SolveResult {
  bool valid = false;        // false when the board cannot be posed; refusal says why
  std::string refusal;
  bool gaveUp = false;       // the node budget ran out before the search ended; the counts are partial
  int solutions = 0;         // stops counting at the limit
  int64_t nodes = 0;         // search nodes visited
  int64_t branchPoints = 0;  // nodes where even the most constrained choice had several options
  int64_t guesses = 0;       // options beyond the first at those nodes
  std::vector<Placement> first;  // the first solution found, one placement per piece
};

// Every node takes the most constrained choice, a free cell or an unplaced piece with the fewest
// options (pieces first on a tie), and tries its options in order; the search tree is Algorithm X's.
// Live options are kept as bit sets with running counts, so a node costs a few word operations per
// option it removes instead of a rescan of every live option.
class Solver {
 public:
  static constexpr int kMaxCells = 256;
  static constexpr int kMaxPieces = 64;

  // Pieces are the board's colour regions; their cells are the playable cells (value > 0).
  explicit Solver(const CellGrid& board);
  // Pieces given apart from the board, whose cells with value > 0 are the ones to cover.
  Solver(const CellGrid& board, const std::vector<std::vector<Cell>>& pieces);

  // maxNodes 0 searches to the end.
  SolveResult Solve(int limit = 2, int64_t maxNodes = 0);

  int PieceCount() const { return static_cast<int>(m_Pieces.size()); }
  int PlacementCount() const { return static_cast<int>(m_Placements.size()); }
  const std::string& refusal() const { return m_Refusal; }

  // Difficulty from a finished search: the branch points a forced-first search still needs.
  static int Difficulty(const SolveResult& result) { return static_cast<int>(result.branchPoints); }

 private:
  struct CellSet {
    uint64_t w[kMaxCells / 64] = {};
  };

  bool Pose(const CellGrid& board, int pieces);
  void AddPiece(const std::vector<Cell>& cells);
  void ListColumns();
  void Search(int depth);
  int Column(int cell) const { return static_cast<int>(m_Pieces.size()) + cell; }

  std::vector<std::vector<Cell>> m_Pieces;  // local cells, (0, 0) on an up cell
  std::vector<Placement> m_Placements;
  std::vector<CellSet> m_PlacementCells;
  std::vector<int> m_ColumnStart;           // the columns of option k: m_Columns[start k … start k+1)
  std::vector<uint16_t> m_Columns;
  std::vector<int> m_CellIndex;             // board cell → bit, or -1
  std::vector<Cell> m_BitCell;
  int m_Rows = 0;
  int m_Cols = 0;
  bool m_Valid = false;
  std::string m_Refusal;

  // Search state: live options as a bit set, the options of each column, live counts per column.
  int m_Words = 0;                         // 64-bit words per option set
  std::vector<uint64_t> m_ColumnOptions;   // column c: words [c × m_Words, (c + 1) × m_Words)
  std::vector<uint64_t> m_Live;
  std::vector<uint64_t> m_Choices;         // per depth: the options of the chosen column
  std::vector<uint16_t> m_Count;
  std::vector<uint16_t> m_SavedCount;      // per depth: the counts before its choice
  std::vector<uint64_t> m_SavedLive;       // per depth: the live set before its choice
  CellSet m_Free;
  int m_FreeCount = 0;
  uint64_t m_UsedPieces = 0;

  int m_Limit = 2;
  int64_t m_MaxNodes = 0;
  SolveResult m_Result;
  std::vector<int> m_Path;
};

}  // namespace pim
