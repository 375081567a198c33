// Forced-first exact-cover search over bit sets of live options with running column counts.
#include "rules/solver.h"

#include <algorithm>
#include <climits>

namespace pim {

namespace {

// Counts the ways to place every piece once so that each playable cell is covered exactly once,
// and keeps the first way found. The constructors number the playable cells, list each fitting
// placement as an option and give it its columns: one for the piece, one for each cell. Solve
// builds the reverse table, from column to options, and Search recurses on the column with the
// fewest options left, removing those that clash. The search state lives in members that Solve
// resets, so one Solver cannot run two searches at the same time.
int LowestBit(uint64_t w) { return __builtin_ctzll(w); }

}  // namespace

Solver::Solver(const CellGrid& board) : m_Rows(board.rows), m_Cols(board.cols) {
  const std::vector<Region> regions = FindRegions(board);
  // Pose comes first because AddPiece looks cells up in m_CellIndex; ListColumns comes last
  // because cell columns are numbered after the final piece count.
  if (!Pose(board, static_cast<int>(regions.size()))) return;
  for (const Region& region : regions) AddPiece(region.cells);
  ListColumns();
}

Solver::Solver(const CellGrid& board, const std::vector<std::vector<Cell>>& pieces)
    : m_Rows(board.rows), m_Cols(board.cols) {
  if (!Pose(board, static_cast<int>(pieces.size()))) return;
  // AddPiece takes minima over the cells, so an empty piece would leave its anchor near INT_MAX.
  // Pose has already set m_Valid, hence the reset here.
  for (size_t k = 0; k < pieces.size(); ++k)
    if (pieces[k].empty()) {
      m_Valid = false;
      m_Refusal = "piece " + std::to_string(k) + " has no cells";
      return;
    }
  for (const auto& cells : pieces) AddPiece(cells);
  ListColumns();
}

bool Solver::Pose(const CellGrid& board, int pieces) {
  // Maps a grid position to its bit number, with −1 for a cell that is not playable; m_BitCell is
  // the reverse map.
  m_CellIndex.assign(board.cells.size(), -1);
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c)
      if (board.At(r, c) > 0) {
        m_CellIndex[static_cast<size_t>(r * board.cols + c)] = static_cast<int>(m_BitCell.size());
        m_BitCell.push_back({r, c});
      }
  const int cells = static_cast<int>(m_BitCell.size());
  // Cell numbers index the fixed words of CellSet and piece numbers shift a 64-bit word, so both
  // counts are bounded before any piece is added.
  if (cells == 0) m_Refusal = "no playable cells";
  else if (cells > kMaxCells) m_Refusal = std::to_string(cells) + " playable cells, more than " + std::to_string(kMaxCells);
  else if (pieces == 0) m_Refusal = "no pieces";
  else if (pieces > kMaxPieces) m_Refusal = std::to_string(pieces) + " pieces, more than " + std::to_string(kMaxPieces);
  m_Valid = m_Refusal.empty();
  return m_Valid;
}

// Cells are anchored on the even row and column at or above-left of their corner, as the game cuts them.
void Solver::AddPiece(const std::vector<Cell>& cells) {
  int r0 = INT_MAX, c0 = INT_MAX;
  for (const auto& [r, c] : cells) {
    r0 = std::min(r0, r);
    c0 = std::min(c0, c);
  }
  // A piece whose smallest row is 3 and smallest column is 5 is anchored at (2, 4), so its local
  // cells start no lower than (1, 1). An even anchor leaves the parity of row + column unchanged
  // for each cell.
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
  // Local row 0 or column 0 may hold no cell, so a placement can fit with its anchor off the
  // board; hence the negative start.
  for (int row = -maxRow; row < m_Rows; ++row)
    for (int col = -maxCol; col < m_Cols; ++col) {
      // An odd shift would swap up and down triangles.
      if (((row + col) & 1) != 0) continue;
      CellSet set;
      bool fits = true;
      for (const auto& [i, j] : local) {
        const int r = row + i, c = col + j;
        const int bit =
            (r >= 0 && c >= 0 && r < m_Rows && c < m_Cols) ? m_CellIndex[static_cast<size_t>(r * m_Cols + c)] : -1;
        if (bit < 0) {
          fits = false;
          break;
        }
        // Bit 70 lands in word 1 at position 6.
        set.w[bit >> 6] |= uint64_t{1} << (bit & 63);
      }
      if (!fits) continue;
      m_Placements.push_back({piece, row, col});
      m_PlacementCells.push_back(set);
    }
}

// Piece p is column p and cell b column pieces + b; each option lists its piece, then its cells.
void Solver::ListColumns() {
  const int pieces = static_cast<int>(m_Pieces.size());
  // Holds one entry more than there are options: option k owns the columns from m_ColumnStart[k]
  // up to, but not including, m_ColumnStart[k + 1]. With 3 pieces, piece 1 on cells 0 and 4 lists
  // columns 1, 3 and 7.
  m_ColumnStart.assign(1, 0);
  m_Columns.clear();
  for (size_t k = 0; k < m_Placements.size(); ++k) {
    m_Columns.push_back(static_cast<uint16_t>(m_Placements[k].piece));
    const CellSet& set = m_PlacementCells[k];
    for (int w = 0; w < kMaxCells / 64; ++w)
      for (uint64_t bits = set.w[w]; bits != 0; bits &= bits - 1)
        m_Columns.push_back(static_cast<uint16_t>(pieces + w * 64 + LowestBit(bits)));
    m_ColumnStart.push_back(static_cast<int>(m_Columns.size()));
  }
}

SolveResult Solver::Solve(int limit, int64_t maxNodes) {
  m_Result = SolveResult{};
  m_Result.valid = m_Valid;
  m_Result.refusal = m_Refusal;
  if (!m_Valid) return m_Result;
  // A limit below 1 counts as 1, so the search stops at the first solution; a maxNodes of 0 or
  // less means no cap.
  m_Limit = std::max(1, limit);
  m_MaxNodes = maxNodes;

  const int pieces = static_cast<int>(m_Pieces.size());
  const int options = static_cast<int>(m_Placements.size());
  const int columns = pieces + static_cast<int>(m_BitCell.size());
  // Rounds up, so 65 options need 2 words; the minimum of 1 keeps the buffers from being empty
  // when nothing fits.
  m_Words = std::max(1, (options + 63) / 64);
  const size_t words = static_cast<size_t>(m_Words);
  m_ColumnOptions.assign(static_cast<size_t>(columns) * words, 0);
  m_Count.assign(static_cast<size_t>(columns), 0);
  for (int k = 0; k < options; ++k)
    for (int at = m_ColumnStart[static_cast<size_t>(k)]; at < m_ColumnStart[static_cast<size_t>(k) + 1]; ++at) {
      const int c = m_Columns[static_cast<size_t>(at)];
      m_ColumnOptions[static_cast<size_t>(c) * words + static_cast<size_t>(k >> 6)] |= uint64_t{1} << (k & 63);
      ++m_Count[static_cast<size_t>(c)];
    }
  m_Live.assign(words, 0);
  for (int k = 0; k < options; ++k) m_Live[static_cast<size_t>(k >> 6)] |= uint64_t{1} << (k & 63);
  // Each level of the recursion places one piece, so depths run from 0 to the piece count. Each
  // depth has its own slice because a caller still needs its choices and copies after the deeper
  // call returns.
  m_Choices.assign(static_cast<size_t>(pieces + 1) * words, 0);
  m_SavedCount.assign(static_cast<size_t>(pieces + 1) * m_Count.size(), 0);
  m_SavedLive.assign(static_cast<size_t>(pieces + 1) * words, 0);
  m_Free = CellSet{};
  for (int b = 0; b < static_cast<int>(m_BitCell.size()); ++b) m_Free.w[b >> 6] |= uint64_t{1} << (b & 63);
  m_FreeCount = static_cast<int>(m_BitCell.size());
  m_UsedPieces = 0;
  m_Path.clear();
  Search(0);
  return m_Result;
}

void Solver::Search(int depth) {
  const int pieces = static_cast<int>(m_Pieces.size());
  // A full board with pieces left over is a dead end, not a solution. This test precedes the node
  // cap, so a cover completed at the cap still counts.
  if (m_FreeCount == 0) {
    if (depth == pieces) {
      if (m_Result.solutions == 0)
        for (int p : m_Path) m_Result.first.push_back(m_Placements[static_cast<size_t>(p)]);
      // Pieces of equal shape have separate columns, so swapping two of them counts as another
      // solution.
      ++m_Result.solutions;
    }
    return;
  }
  if (m_MaxNodes > 0 && m_Result.nodes >= m_MaxNodes) {
    m_Result.gaveUp = true;
    return;
  }
  ++m_Result.nodes;

  // The most constrained choice: an unplaced piece or a free cell with the fewest live options.
  int best = INT_MAX, bestColumn = -1;
  for (int piece = 0; piece < pieces; ++piece) {
    if ((m_UsedPieces >> piece) & 1U) continue;
    // The strict comparison gives ties to the lowest-numbered piece, and to pieces before cells.
    if (m_Count[static_cast<size_t>(piece)] < best) {
      best = m_Count[static_cast<size_t>(piece)];
      bestColumn = piece;
    }
  }
  for (int w = 0; w < kMaxCells / 64; ++w)
    for (uint64_t bits = m_Free.w[w]; bits != 0; bits &= bits - 1) {
      const int column = pieces + w * 64 + LowestBit(bits);
      if (m_Count[static_cast<size_t>(column)] < best) {
        best = m_Count[static_cast<size_t>(column)];
        bestColumn = column;
      }
    }
  // Some piece or free cell has no option left, so this branch cannot be completed. That also
  // covers the case of every piece used with cells still free.
  if (best == 0) return;
  // A single option is forced and counts as no guess; three options count as one branch point and
  // two guesses.
  if (best > 1) {
    ++m_Result.branchPoints;
    m_Result.guesses += best - 1;
  }

  const size_t words = static_cast<size_t>(m_Words);
  uint64_t* choices = &m_Choices[static_cast<size_t>(depth) * words];
  const uint64_t* chosen = &m_ColumnOptions[static_cast<size_t>(bestColumn) * words];
  // Taken before the loop starts removing options from m_Live; every solution below this node must
  // use exactly one of these.
  for (size_t w = 0; w < words; ++w) choices[w] = m_Live[w] & chosen[w];
  uint16_t* savedCount = &m_SavedCount[static_cast<size_t>(depth) * m_Count.size()];
  uint64_t* savedLive = &m_SavedLive[static_cast<size_t>(depth) * words];

  for (size_t w = 0; w < words; ++w) {
    for (uint64_t bits = choices[w]; bits != 0; bits &= bits - 1) {
      const int option = static_cast<int>(w * 64) + LowestBit(bits);
      const uint16_t* first = &m_Columns[static_cast<size_t>(m_ColumnStart[static_cast<size_t>(option)])];
      const uint16_t* last = &m_Columns[static_cast<size_t>(m_ColumnStart[static_cast<size_t>(option) + 1])];

      // Take out every live option that shares a column with this one, itself included; the counts and
      // the live set are put back from copies, which is cheaper than undoing each removal.
      std::copy(m_Count.begin(), m_Count.end(), savedCount);
      std::copy(m_Live.begin(), m_Live.end(), savedLive);
      for (size_t v = 0; v < words; ++v) {
        if (m_Live[v] == 0) continue;
        uint64_t hit = 0;
        // Collects every option that uses the same piece or one of the same cells, 64 options at a
        // time.
        for (const uint16_t* c = first; c != last; ++c) hit |= m_ColumnOptions[static_cast<size_t>(*c) * words + v];
        hit &= m_Live[v];
        m_Live[v] &= ~hit;
        for (; hit != 0; hit &= hit - 1) {
          const int gone = static_cast<int>(v * 64) + LowestBit(hit);
          const int end = m_ColumnStart[static_cast<size_t>(gone) + 1];
          // A removed option leaves all its columns, not just the shared ones; this keeps m_Count
          // equal to the number of live options in each column, which the choice above depends on.
          for (int at = m_ColumnStart[static_cast<size_t>(gone)]; at < end; ++at)
            --m_Count[m_Columns[static_cast<size_t>(at)]];
        }
      }
      const CellSet& cells = m_PlacementCells[static_cast<size_t>(option)];
      for (int k = 0; k < kMaxCells / 64; ++k) m_Free.w[k] &= ~cells.w[k];
      // One of the columns is the piece, so an option with 4 columns covers 3 cells.
      m_FreeCount -= static_cast<int>(last - first) - 1;
      const int piece = m_Placements[static_cast<size_t>(option)].piece;
      m_UsedPieces |= uint64_t{1} << piece;

      m_Path.push_back(option);
      Search(depth + 1);
      m_Path.pop_back();

      m_UsedPieces &= ~(uint64_t{1} << piece);
      m_FreeCount += static_cast<int>(last - first) - 1;
      for (int k = 0; k < kMaxCells / 64; ++k) m_Free.w[k] |= cells.w[k];
      std::copy(savedCount, savedCount + m_Count.size(), m_Count.begin());
      std::copy(savedLive, savedLive + words, m_Live.begin());
      // Checked after the state is put back, so it is whole even on an early stop. Each caller
      // makes the same test when Search returns, which unwinds the entire recursion.
      if (m_Result.solutions >= m_Limit || m_Result.gaveUp) return;
    }
  }
}

}  // namespace pim
