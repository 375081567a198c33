// Forced-first exact-cover search over 128-bit cell masks.
#include "puzzle/solver.h"

#include <algorithm>
#include <climits>

namespace pim {

namespace {

// Finds the ways to cover the board's filled cells exactly with its pieces. Index gives each
// filled cell a bit, AddPiece lists each position where a piece fits as a mask of those bits, and
// Solve hands the whole list to Search, which recurses on the most constrained cell or piece. The
// constructors check the limits before adding pieces, since a bit past the mask's width could not
// be represented.
constexpr int kMaxBits = 128;
// Search marks used pieces in a uint32_t, one bit each.
constexpr int kMaxPieces = 32;

CellMask Bit(int index) { return static_cast<CellMask>(1) << index; }

// The mask must not be zero, as counting trailing zeros of zero is undefined. With only bit 70
// set, the low half is empty and the result is 64 + 6.
int LowestBit(CellMask m) {
  const uint64_t lo = static_cast<uint64_t>(m);
  if (lo != 0) return __builtin_ctzll(lo);
  return 64 + __builtin_ctzll(static_cast<uint64_t>(m >> 64));
}

}  // namespace

Solver::Solver(const CellGrid& board) : m_Rows(board.rows), m_Cols(board.cols) {
  Index(board);
  const std::vector<Region> regions = FindRegions(board);
  if (m_BitCell.empty() || static_cast<int>(m_BitCell.size()) > kMaxBits ||
      static_cast<int>(regions.size()) > kMaxPieces)
    return;
  m_Valid = true;
  for (const Region& region : regions) AddPiece(region.cells);
}

Solver::Solver(const CellGrid& board, const std::vector<std::vector<Cell>>& pieces)
    : m_Rows(board.rows), m_Cols(board.cols) {
  Index(board);
  if (m_BitCell.empty() || static_cast<int>(m_BitCell.size()) > kMaxBits ||
      static_cast<int>(pieces.size()) > kMaxPieces || pieces.empty())
    return;
  m_Valid = true;
  for (const auto& cells : pieces) AddPiece(cells);
}

void Solver::Index(const CellGrid& board) {
  // -1 marks a cell that is not to be covered; AddPiece rejects a placement touching one.
  m_CellIndex.assign(board.cells.size(), -1);
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c)
      if (board.At(r, c) > 0) {
        m_CellIndex[static_cast<size_t>(r * board.cols + c)] = static_cast<int>(m_BitCell.size());
        m_BitCell.push_back({r, c});
      }
}

// Cells are anchored on the even row and column at or above-left of their corner, as the game cuts them.
void Solver::AddPiece(const std::vector<Cell>& cells) {
  int r0 = INT_MAX, c0 = INT_MAX;
  for (const auto& [r, c] : cells) {
    r0 = std::min(r0, r);
    c0 = std::min(c0, c);
  }
  // Rounding down to even keeps each cell's row + column parity, so up cells stay up cells. A
  // piece whose smallest row is 3 and column 5 is anchored at (2, 4), and a cell at (3, 5) becomes
  // local (1, 1).
  r0 -= r0 & 1;
  c0 -= c0 & 1;
  std::vector<Cell> local;
  int maxRow = 0, maxCol = 0;
  for (const auto& [r, c] : cells) {
    local.push_back({r - r0, c - c0});
    maxRow = std::max(maxRow, r - r0);
    maxCol = std::max(maxCol, c - c0);
  }
  const int piece = static_cast<int>(m_Pieces.size());
  m_Pieces.push_back(local);
  // Anchors may be negative because the rounding can leave local row or column 0 empty: a piece
  // starting at local row 1 reaches board row 0 from anchor -1.
  for (int row = -maxRow; row < m_Rows; ++row)
    for (int col = -maxCol; col < m_Cols; ++col) {
      if (((row + col) & 1) != 0) continue;
      CellMask mask = 0;
      bool fits = true;
      for (const auto& [i, j] : local) {
        const int r = row + i, c = col + j;
        const int bit =
            (r >= 0 && c >= 0 && r < m_Rows && c < m_Cols) ? m_CellIndex[static_cast<size_t>(r * m_Cols + c)] : -1;
        if (bit < 0) {
          fits = false;
          break;
        }
        mask |= Bit(bit);
      }
      if (fits) m_Placements.push_back({piece, row, col, mask});
    }
}

SolveResult Solver::Solve(int limit) {
  m_Result = SolveResult{};
  m_Result.valid = m_Valid;
  if (!m_Valid) return m_Result;
  m_Limit = std::max(1, limit);
  m_Path.clear();
  // Sized once before the search, because each level of Search holds a reference to its buffer
  // while deeper levels run.
  m_LiveByDepth.assign(m_Pieces.size() + 1, {});
  std::vector<int> live(m_Placements.size());
  for (size_t i = 0; i < live.size(); ++i) live[i] = static_cast<int>(i);
  CellMask all = 0;
  for (size_t b = 0; b < m_BitCell.size(); ++b) all |= Bit(static_cast<int>(b));
  Search(0, live, 0, all);
  return m_Result;
}

void Solver::Search(int depth, const std::vector<int>& live, uint32_t usedPieces, CellMask freeCells) {
  if (freeCells == 0) {
    // Covering every cell counts only when every piece has been used as well.
    if (static_cast<size_t>(depth) == m_Pieces.size()) {
      if (m_Result.solutions == 0)
        for (int p : m_Path) m_Result.first.push_back(m_Placements[static_cast<size_t>(p)]);
      ++m_Result.solutions;
    }
    return;
  }
  ++m_Result.nodes;

  // The most constrained choice: a free cell or an unplaced piece with the fewest live placements.
  int cellCount[kMaxBits] = {};
  int pieceCount[kMaxPieces] = {};
  for (int p : live) {
    const Placement& placement = m_Placements[static_cast<size_t>(p)];
    ++pieceCount[placement.piece];
    CellMask m = placement.mask;
    while (m != 0) {
      const int bit = LowestBit(m);
      ++cellCount[bit];
      m &= m - 1;
    }
  }
  int best = INT_MAX, bestCell = -1, bestPiece = -1;
  // Pieces are compared first and cells must be strictly better, so a tie stays with the piece.
  for (size_t piece = 0; piece < m_Pieces.size(); ++piece) {
    if ((usedPieces >> piece) & 1U) continue;
    if (pieceCount[piece] < best) {
      best = pieceCount[piece];
      bestPiece = static_cast<int>(piece);
    }
  }
  for (CellMask m = freeCells; m != 0; m &= m - 1) {
    const int bit = LowestBit(m);
    if (cellCount[bit] < best) {
      best = cellCount[bit];
      bestCell = bit;
      bestPiece = -1;
    }
  }
  // Some cell or piece has no placement left, so this branch cannot be completed.
  if (best == 0) return;
  if (best > 1) {
    ++m_Result.branchPoints;
    // Counts the alternatives beyond the first: three candidates add 2, a forced move adds
    // nothing.
    m_Result.guesses += best - 1;
  }

  std::vector<int>& next = m_LiveByDepth[static_cast<size_t>(depth)];
  for (size_t k = 0; k < live.size(); ++k) {
    const Placement& choice = m_Placements[static_cast<size_t>(live[k])];
    // Any solution uses exactly one placement of the chosen piece, or exactly one covering the
    // chosen cell, so trying the matches in turn misses none and counts none twice.
    const bool matches = bestPiece >= 0 ? choice.piece == bestPiece : ((choice.mask >> bestCell) & 1) != 0;
    if (!matches) continue;
    next.clear();
    for (int q : live) {
      const Placement& other = m_Placements[static_cast<size_t>(q)];
      // Drops the piece's other positions and whatever overlaps it, so each live placement below
      // fits the free cells.
      if (other.piece != choice.piece && (other.mask & choice.mask) == 0) next.push_back(q);
    }
    m_Path.push_back(live[k]);
    // The child only writes the buffer of the depth below, so this one stays intact.
    Search(depth + 1, next, usedPieces | (1U << choice.piece), freeCells & ~choice.mask);
    m_Path.pop_back();
    // Unwinds the whole recursion once the limit is met; a limit of 2 is enough to tell a unique
    // solution from several.
    if (m_Result.solutions >= m_Limit) return;
  }
}

}  // namespace pim
