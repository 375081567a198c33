// Where a triangle grid sits in the world: its cell size and corner, the point of each cell, and where a
// dropped piece lands on it.
#pragma once

#include "platform/base/math.h"
#include "rules/tri_grid.h"

namespace pim {

class PlayState;

// Nearest integer, halves to the even neighbour.
int RoundHalfToEven(float v);

// Where a dropped piece would land, and whether it may.
struct PlaySnap {
  GridPos at;
  bool fits = false;
};

class GridGeometry {
 public:
  float m_TileW = 1.0f;
  float m_TileH = 0.8660254f;
  Vec3 m_CenterPos;
  Vec3 m_TopLeftPos;

  void SetTileSize(float tileW);
  // The top-left corner of a grid of width × height cells centred on m_CenterPos.
  void PlaceTopLeft(int width, int height);
  // Centre of the bounding box of cell (row x, column y).
  Vec3 GetTilePositionFromBoardPosition(int x, int y, float forceZ) const;
  // A piece's top-left corner at corner lands with its local (0, 0) here: the row rounded first, then
  // the column among that row's up cells. Row + column is always even.
  GridPos NearestGridPosition(Vec3 corner) const;
  // Top-left corner of the bounding box of the up cell at pos.
  Vec3 CornerOf(GridPos pos) const;
  // The shift that brings the covered cells to the middle of the grid, from the margins they leave free.
  Vec3 OffsetToCenter(TriGrid::Margins free) const;
  // From the middle of the box of cells to the middle of a grid of width × height cells: added to where the
  // cells should be centred, it gives the grid's centre, so a board is centred by the cells it has.
  Vec3 OffsetToMiddleOf(TriGrid::Span cells, int width, int height) const;
};

// Drops beside the nearest grid position are tried this far away, in cell widths.
inline constexpr float kNudgeReach = 0.75f;

// Where piece i of the state lands when its top-left corner is let go at corner over a board placed at
// where: the nearest grid position, or when the piece does not fit there, the nearest position within
// kNudgeReach cells that fits.
PlaySnap SnapFor(const PlayState& state, const GridGeometry& where, int i, Vec3 corner);

}  // namespace pim
