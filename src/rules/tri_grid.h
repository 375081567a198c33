// The triangle grid of a board without its visuals or its place in the world: cells, occupancy and the fit rules.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/grid2d.h"
#include "rules/piece_shape.h"

namespace pim {

// A board cell, row from the top and column from the left.
struct GridPos {
  int row = 0, col = 0;
  bool operator==(const GridPos&) const = default;
};

// Cell (row, col) points up when row + col is even. Only rows 0 … m_Height − 1 and columns
// 0 … m_Width − 1 are in use; the arrays may be larger after trimming.
class TriGrid {
 public:
  static constexpr int kMaxSide = 64;

  int m_Width = 0;
  int m_Height = 0;
  Grid2D<int> m_Map;    // 0 no cell, −1 obstacle, ≥1 playable (colour number on a main board)
  Grid2D<bool> m_Flag;  // a placed piece covers the cell

  // Columns at the left and the right, and rows at the top, that no placed piece covers.
  struct Margins {
    int left = 0, right = 0, top = 0;
    bool operator==(const Margins&) const = default;
  };

  // Empty arrays of h rows and w columns.
  void SetBoardSize(int h, int w);
  // Copies a level's row-major cells and trims empty rows at the bottom and columns at the right.
  // A size outside 0 … kMaxSide or too few cells is refused with an error line, leaving a 0 × 0 grid.
  bool LoadCells(int width, int height, const std::vector<int>& board);
  // The rows and columns from the first to the last that hold a cell (playable or obstacle); none for an
  // empty grid. The format trims only the bottom rows and the right columns, so a board's cells may span
  // fewer than its rows and columns.
  struct Span {
    int firstRow = 0, lastRow = -1, firstCol = 0, lastCol = -1;
    int rows() const { return lastRow - firstRow + 1; }
    int cols() const { return lastCol - firstCol + 1; }
    bool empty() const { return lastRow < firstRow; }
  };
  Span OccupiedSpan() const;

  bool InUse(int r, int c) const { return r >= 0 && c >= 0 && r < m_Height && c < m_Width; }
  void SetTileColor(int row, int col, int color);
  void RemoveTileColor(int row, int col);

  // Local cell (i, j) of the shape covers board cell (row + i, col + j).
  bool IsFit(const PieceShape& shape, int row, int col) const;
  bool IsFitNoAdjactent(const PieceShape& shape, int row, int col) const;
  void BlockIn(const PieceShape& shape, int row, int col);
  void BlockOut(const PieceShape& shape, int row, int col);
  bool IsBoardFulfilled() const;
  // First contact-free place, bottom rows first, left to right; r and c are untouched when none exists.
  bool FindFirstBoardPosToFit(const PieceShape& shape, int& r, int& c) const;
  void ResetFillMap();
  // Every cell free again; the cells themselves are kept.
  void ClearFlags();
  // Extent of the occupied cells; both are 0 when nothing is occupied.
  int GetNeededHeight() const;
  int GetNeededWidth() const;
  // With nothing placed every column is free on both sides and every row at the top.
  Margins FreeMargins() const;
  // Every cell of the shape lies on a board cell of the same colour number.
  bool IsShapeOnRightPosition(const PieceShape& shape, int row, int col) const;

 private:
  bool CellFree(int a, int b) const { return InUse(a, b) && m_Map.at(a, b) >= 1 && !m_Flag.at(a, b); }
  void SetFlag(int a, int b, bool value);
  bool RowOccupied(int r) const;
  bool ColumnOccupied(int c) const;
  void Mark(const PieceShape& shape, int row, int col, bool value);

  // How many occupied cells share a corner with each cell, kept by marking, so the contact-free test
  // looks at one number per cell instead of twelve neighbours.
  Grid2D<std::uint8_t> m_Touching;
};

}  // namespace pim
