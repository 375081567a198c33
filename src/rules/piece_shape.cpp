// Builds piece grids from cell lists and computes where their corners and cells lie.
#include "rules/piece_shape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace pim {

// Builds a piece's colour grid from cell lists and works out where that grid lies in space. The
// geometry rests on equilateral triangles: a side of 1 gives rows about 0.866 high, and
// neighbouring columns are half a side apart. TopLeftFrom turns a piece's origin into the corner
// that CellCenter measures from, so the two are used in that order with the same tileW.
float TileHeightFor(float tileW) { return std::sqrt(0.75f * tileW * tileW); }

PieceShape PieceShape::FromCells(const std::vector<int>& li, const std::vector<int>& lj, int color) {
  PieceShape shape;
  std::size_t count = std::min(li.size(), lj.size());
  if (li.size() != lj.size()) {
    Log::Error("Piece cell lists differ in length: " + std::to_string(li.size()) + " rows, " +
               std::to_string(lj.size()) + " columns");
  }
  // Starting from 0 keeps the grid at least 1 × 1 for empty lists or lists of negative indices.
  int maxRow = 0, maxCol = 0;
  for (std::size_t k = 0; k < count; ++k) {
    maxRow = std::max(maxRow, li[k]);
    maxCol = std::max(maxCol, lj[k]);
  }
  shape.m_Height = maxRow + 1;
  shape.m_Width = maxCol + 1;
  shape.m_Map.Reset(shape.m_Height, shape.m_Width, 0);
  for (std::size_t k = 0; k < count; ++k) {
    if (li[k] < 0 || lj[k] < 0) {
      Log::Error("Piece cell with a negative index skipped: (" + std::to_string(li[k]) + ", " +
                 std::to_string(lj[k]) + ")");
      continue;
    }
    shape.m_Map.at(li[k], lj[k]) = color;
  }
  return shape;
}

int PieceShape::CellCount() const {
  int n = 0;
  for (int i = 0; i < m_Map.rows(); ++i)
    for (int j = 0; j < m_Map.cols(); ++j)
      if (m_Map.at(i, j) > 0) ++n;
  return n;
}

bool PieceShape::IsFirstColumnEmpty() const {
  for (int i = 0; i < m_Map.rows(); ++i)
    if (m_Map.cols() > 0 && m_Map.at(i, 0) != 0) return false;
  return true;
}

// Three columns of side 1 span (3 + 1) / 2 = 2, so half is 1.
float PieceShape::HalfWidth(float tileW) const { return tileW * (m_Width + 1) * 0.5f * 0.5f; }

Vec3 PieceShape::TopLeftFrom(Vec3 origin, float tileW) const {
  Vec3 topLeft{origin.x - HalfWidth(tileW), origin.y + m_Height * TileHeightFor(tileW), origin.z};
  // Centres the visible part: in a width of 3 with side 1, the filled columns span 0.5 to 2, whose
  // middle is 1.25 instead of 1.
  if (IsFirstColumnEmpty()) topLeft.x -= 0.25f * tileW;
  return topLeft;
}

Vec3 PieceShape::CellCenter(Vec3 topLeft, int row, int col, float tileW) {
  float tileH = TileHeightFor(tileW);
  // y grows upwards, so lower rows get a smaller y.
  return topLeft + Vec3{tileW * 0.5f + tileW * col * 0.5f, -(tileH * 0.5f + tileH * row), 0};
}

}  // namespace pim
