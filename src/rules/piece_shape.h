// The local cell grid of a piece and the geometry that places it; shared by pieces, cutting and storage.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "rules/grid2d.h"

namespace pim {

// Row height of a triangle of side w.
float TileHeightFor(float tileW);

struct PieceShape {
  int m_Width = 1;
  int m_Height = 1;
  Grid2D<int> m_Map{1, 1};  // 0 empty, >0 the piece's colour number

  // Parallel lists of local rows and columns; the grid spans 0 … largest index (1 × 1 when empty).
  static PieceShape FromCells(const std::vector<int>& li, const std::vector<int>& lj, int color);

  int At(int i, int j) const { return m_Map.Contains(i, j) ? m_Map.at(i, j) : 0; }
  int CellCount() const;
  // An even shift may leave column 0 empty; the top-left corner then moves a quarter cell left.
  bool IsFirstColumnEmpty() const;

  // Half the bounding-box width: a row of n triangles spans n + 1 half cells.
  float HalfWidth(float tileW) const;
  // Top-left corner of the bounding box for a piece whose origin (bottom-centre) is at origin.
  Vec3 TopLeftFrom(Vec3 origin, float tileW) const;
  // Centre of the bounding box of local cell (row, col), measured from the top-left corner.
  static Vec3 CellCenter(Vec3 topLeft, int row, int col, float tileW);

  bool operator==(const PieceShape&) const = default;
};

}  // namespace pim
