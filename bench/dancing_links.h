// A reference exact-cover solver for the benchmarks: Algorithm X with dancing links, written from its
// published description (doubly linked lists of the matrix's ones, covered and uncovered in place).
// Piece columns come before cell columns and options keep their order, so on the same board it walks
// the same search tree as the game's solver.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "rules/cell_grid.h"

namespace pim::bench {

// Finds ways to place each region of a board once so that together they fill every cell. The
// constructor turns the board into a sparse matrix with one row per allowed placement, and Solve
// then searches it by recursion. All links live in parallel arrays indexed by node number, which
// Cover and Uncover change in place. Search undoes each change before it returns, even when it
// stops early, so Solve can be called again on the same object.
class DancingLinks {
 public:
  struct Result {
    int solutions = 0;
    // Search steps that still had a column to cover: dead ends count, completed solutions don't.
    int64_t nodes = 0;
    // The nodes whose smallest column still offered at least two rows, so that a real choice was
    // made.
    int64_t branchPoints = 0;
  };

  explicit DancingLinks(const CellGrid& board) {
    // Maps a board position to its cell number, counted row by row; -1 marks positions that no
    // piece may take.
    std::vector<int> bit(board.cells.size(), -1);
    int cells = 0;
    for (int r = 0; r < board.rows; ++r)
      for (int c = 0; c < board.cols; ++c)
        if (board.At(r, c) > 0) bit[static_cast<size_t>(r * board.cols + c)] = cells++;
    const std::vector<Region> regions = FindRegions(board);
    const int pieces = static_cast<int>(regions.size());
    const int columns = pieces + cells;

    // Node 0 is the root, nodes 1 … columns the column headers.
    m_Left.resize(static_cast<size_t>(columns) + 1);
    m_Right.resize(static_cast<size_t>(columns) + 1);
    m_Up.resize(static_cast<size_t>(columns) + 1);
    m_Down.resize(static_cast<size_t>(columns) + 1);
    m_Column.resize(static_cast<size_t>(columns) + 1);
    m_Size.assign(static_cast<size_t>(columns) + 1, 0);
    for (int i = 0; i <= columns; ++i) {
      m_Left[static_cast<size_t>(i)] = i == 0 ? columns : i - 1;
      m_Right[static_cast<size_t>(i)] = i == columns ? 0 : i + 1;
      m_Up[static_cast<size_t>(i)] = m_Down[static_cast<size_t>(i)] = m_Column[static_cast<size_t>(i)] = i;
    }

    std::vector<int> row;
    for (int p = 0; p < pieces; ++p) {
      const std::vector<Cell>& cellsOf = regions[static_cast<size_t>(p)].cells;
      int r0 = INT_MAX, c0 = INT_MAX, maxRow = 0, maxCol = 0;
      for (const auto& [r, c] : cellsOf) {
        r0 = std::min(r0, r);
        c0 = std::min(c0, c);
      }
      // Rounding the corner down to even numbers keeps the parity of each cell's row plus column
      // in its offsets. Cells (3,5) and (3,6) give the corner (2,4) and the offsets (1,1) and
      // (1,2).
      r0 -= r0 & 1;
      c0 -= c0 & 1;
      for (const auto& [r, c] : cellsOf) {
        maxRow = std::max(maxRow, r - r0);
        maxCol = std::max(maxCol, c - c0);
      }
      // Starts are negative because the rounded corner may leave an empty row or column before the
      // piece. With the offsets (1,1) and (1,2), top = -1 and left = -1 put the piece on (0,0) and
      // (0,1).
      for (int top = -maxRow; top < board.rows; ++top)
        for (int left = -maxCol; left < board.cols; ++left) {
          // An odd shift would move the piece onto cells of the other checkerboard colour, so only
          // even ones are tried.
          if (((top + left) & 1) != 0) continue;
          // Column 0 is the root, so piece p has column p + 1 and cell b has pieces + b + 1: with
          // 11 pieces, cell 0 is column 12.
          row.assign(1, p + 1);
          for (const auto& [r, c] : cellsOf) {
            const int rr = top + r - r0, cc = left + c - c0;
            const int b = board.Inside(rr, cc) ? bit[static_cast<size_t>(rr * board.cols + cc)] : -1;
            if (b < 0) {
              row.clear();
              break;
            }
            row.push_back(pieces + b + 1);
          }
          if (!row.empty()) AddRow(row);
        }
    }
  }

  Result Solve(int limit) {
    m_Limit = limit;
    m_Result = Result{};
    Search();
    return m_Result;
  }

 private:
  // Appends one node per column, numbered in sequence and closed into a ring: three nodes from 20
  // on run 20, 21, 22 and back to 20. Each joins the bottom of its column, just above the header,
  // which keeps rows in the order they were added.
  void AddRow(const std::vector<int>& columns) {
    const int first = static_cast<int>(m_Left.size());
    for (size_t k = 0; k < columns.size(); ++k) {
      const int node = first + static_cast<int>(k);
      const int c = columns[k];
      m_Left.push_back(k == 0 ? first + static_cast<int>(columns.size()) - 1 : node - 1);
      m_Right.push_back(k + 1 == columns.size() ? first : node + 1);
      m_Up.push_back(m_Up[static_cast<size_t>(c)]);
      m_Down.push_back(c);
      m_Column.push_back(c);
      m_Down[static_cast<size_t>(m_Up[static_cast<size_t>(c)])] = node;
      m_Up[static_cast<size_t>(c)] = node;
      ++m_Size[static_cast<size_t>(c)];
    }
  }

  // Unlinks header c, then takes each row that uses c out of its other columns. The removed nodes
  // keep their own links, which is what lets Uncover put them back.
  void Cover(int c) {
    m_Left[static_cast<size_t>(m_Right[static_cast<size_t>(c)])] = m_Left[static_cast<size_t>(c)];
    m_Right[static_cast<size_t>(m_Left[static_cast<size_t>(c)])] = m_Right[static_cast<size_t>(c)];
    for (int i = m_Down[static_cast<size_t>(c)]; i != c; i = m_Down[static_cast<size_t>(i)])
      for (int j = m_Right[static_cast<size_t>(i)]; j != i; j = m_Right[static_cast<size_t>(j)]) {
        m_Up[static_cast<size_t>(m_Down[static_cast<size_t>(j)])] = m_Up[static_cast<size_t>(j)];
        m_Down[static_cast<size_t>(m_Up[static_cast<size_t>(j)])] = m_Down[static_cast<size_t>(j)];
        --m_Size[static_cast<size_t>(m_Column[static_cast<size_t>(j)])];
      }
  }

  // Walks up and left where Cover went down and right. Columns must be uncovered in the reverse
  // order of covering, or the kept links would point at the wrong neighbours.
  void Uncover(int c) {
    for (int i = m_Up[static_cast<size_t>(c)]; i != c; i = m_Up[static_cast<size_t>(i)])
      for (int j = m_Left[static_cast<size_t>(i)]; j != i; j = m_Left[static_cast<size_t>(j)]) {
        ++m_Size[static_cast<size_t>(m_Column[static_cast<size_t>(j)])];
        m_Up[static_cast<size_t>(m_Down[static_cast<size_t>(j)])] = j;
        m_Down[static_cast<size_t>(m_Up[static_cast<size_t>(j)])] = j;
      }
    m_Left[static_cast<size_t>(m_Right[static_cast<size_t>(c)])] = c;
    m_Right[static_cast<size_t>(m_Left[static_cast<size_t>(c)])] = c;
  }

  // Returns true once enough solutions are found.
  bool Search() {
    if (m_Right[0] == 0) return ++m_Result.solutions >= m_Limit;
    ++m_Result.nodes;
    int best = INT_MAX, c = 0;
    // Takes the column with the fewest rows; on a tie the strict comparison keeps the leftmost.
    for (int j = m_Right[0]; j != 0; j = m_Right[static_cast<size_t>(j)])
      if (m_Size[static_cast<size_t>(j)] < best) {
        best = m_Size[static_cast<size_t>(j)];
        c = j;
      }
    // A column without rows can no longer be satisfied, so this branch ends before anything is
    // covered.
    if (best == 0) return false;
    if (best > 1) ++m_Result.branchPoints;
    Cover(c);
    bool done = false;
    for (int r = m_Down[static_cast<size_t>(c)]; r != c && !done; r = m_Down[static_cast<size_t>(r)]) {
      for (int j = m_Right[static_cast<size_t>(r)]; j != r; j = m_Right[static_cast<size_t>(j)]) Cover(m_Column[static_cast<size_t>(j)]);
      done = Search();
      // Runs even when done is set, so the matrix is whole again for the next Solve.
      for (int j = m_Left[static_cast<size_t>(r)]; j != r; j = m_Left[static_cast<size_t>(j)]) Uncover(m_Column[static_cast<size_t>(j)]);
    }
    Uncover(c);
    return done;
  }

  std::vector<int> m_Left, m_Right, m_Up, m_Down, m_Column, m_Size;
  int m_Limit = 2;
  Result m_Result;
};

}  // namespace pim::bench
