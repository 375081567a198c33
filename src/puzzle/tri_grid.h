// The triangle grid of a board without its visuals: cells, occupancy, geometry and the fit rules.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "puzzle/grid2d.h"
#include "puzzle/piece_shape.h"

namespace pim {

// A board cell, row from the top and column from the left.
struct GridPos {
  int row = 0, col = 0;
  bool operator==(const GridPos&) const = default;
};

// Nearest integer, halves to the even neighbour.
int RoundHalfToEven(float v);

// Cell (row, col) points up when row + col is even. Only rows 0 … m_Height − 1 and columns
// 0 … m_Width − 1 are in use; the arrays may be larger after trimming.
class TriGrid {
 public:
  static constexpr int kMaxSide = 64;

  int m_Width = 0;
  int m_Height = 0;
  Grid2D<int> m_Map;    // 0 no cell, −1 obstacle, ≥1 playable (colour number on a main board)
  Grid2D<bool> m_Flag;  // a placed piece covers the cell
  float m_TileW = 1.0f;
  float m_TileH = 0.8660254f;
  Vec3 m_CenterPos;
  Vec3 m_TopLeftPos;
  Vec3 OffsetToCenterlize;

  // Empty arrays of h rows and w columns; the top-left corner is left as it was.
  void SetBoardSize(int h, int w, float tileW);
  void SetTileSize(float tileW);
  // Copies a level's row-major cells and trims empty rows at the bottom and columns at the right.
  // A size outside 0 … kMaxSide or too few cells is refused with an error line, leaving a 0 × 0 grid.
  bool LoadCells(int width, int height, const std::vector<int>& board);
  // The rows and columns from the first to the last that hold a cell (playable or obstacle); 0 and 0 for an
  // empty grid. The format trims only the bottom rows and the right columns, so these may be fewer.
  int OccupiedRows() const;
  int OccupiedCols() const;
  // From the middle of those cells' box to the middle of the whole grid's, at the current cell size: added
  // to a centre, it puts the cells a board has, not its empty first rows or columns, in the middle.
  Vec3 OccupiedCentreOffset() const;

  void SetCenterPos(Vec3 p);
  void CalculateTopLeftPos();
  // Centre of the bounding box of cell (row x, column y).
  Vec3 GetTilePositionFromBoardPosition(int x, int y, float forceZ) const;

  // A piece's top-left corner at corner lands with its local (0, 0) here: the row rounded first, then
  // the column among that row's up cells. Row + column is always even.
  GridPos NearestGridPosition(Vec3 corner) const;
  // Top-left corner of the bounding box of the up cell at pos.
  Vec3 CornerOf(GridPos pos) const;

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
  void CalculateOffsetToCenter();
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
