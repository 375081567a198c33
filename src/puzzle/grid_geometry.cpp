// The world points of a triangle grid's cells and the choice of where a dropped piece lands.
#include "puzzle/grid_geometry.h"

#include <cmath>

#include "rules/piece_shape.h"
#include "rules/play_state.h"

namespace pim {

int RoundHalfToEven(float v) {
  const float lower = std::floor(v);
  const float rest = v - lower;
  const int n = static_cast<int>(lower);
  if (rest > 0.5f) return n + 1;
  if (rest < 0.5f) return n;
  return n % 2 == 0 ? n : n + 1;
}

void GridGeometry::SetTileSize(float tileW) {
  m_TileW = tileW;
  m_TileH = TileHeightFor(tileW);
}

void GridGeometry::PlaceTopLeft(int width, int height) {
  m_TopLeftPos = m_CenterPos - Vec3{m_TileW * (width + 1) * 0.5f * 0.5f, -height * m_TileH * 0.5f, 0};
}

Vec3 GridGeometry::GetTilePositionFromBoardPosition(int x, int y, float forceZ) const {
  return m_TopLeftPos + Vec3{m_TileW * 0.5f + m_TileW * y * 0.5f, -(m_TileH * 0.5f + m_TileH * x), forceZ};
}

GridPos GridGeometry::NearestGridPosition(Vec3 corner) const {
  const int row = RoundHalfToEven(-(corner.y - m_TopLeftPos.y) / m_TileH);
  const bool oddRow = std::abs(row) % 2 == 1;
  const float a = oddRow ? m_TileW * 0.5f : 0.0f;
  const int b = RoundHalfToEven((corner.x - m_TopLeftPos.x - a) / m_TileW);
  return {row, (oddRow ? 1 : 0) + 2 * b};
}

Vec3 GridGeometry::CornerOf(GridPos pos) const {
  return m_TopLeftPos + Vec3{m_TileW * 0.5f * static_cast<float>(pos.col), -m_TileH * static_cast<float>(pos.row), 0};
}

Vec3 GridGeometry::OffsetToCenter(TriGrid::Margins free) const {
  // Summed a column and a row at a time, as the pieces were always centred.
  float x = 0;
  for (int k = 0; k < free.right; ++k) x += m_TileW * 0.5f;
  for (int k = 0; k < free.left; ++k) x -= m_TileW * 0.5f;
  float y = 0;
  for (int k = 0; k < free.top; ++k) y += m_TileH;
  return Vec3{x * 0.5f, y * 0.5f, 0};
}

Vec3 GridGeometry::OffsetToMiddleOf(TriGrid::Span cells, int width, int height) const {
  if (cells.empty()) return {};
  // Columns c0 … c1 span from c0 to c1 + 2 half cells; rows r0 … r1 from r0 to r1 + 1 rows down.
  return {m_TileW * 0.25f * static_cast<float>((width + 1) - (cells.firstCol + cells.lastCol + 2)),
          m_TileH * 0.5f * static_cast<float>((cells.firstRow + cells.lastRow + 1) - height), 0};
}

PlaySnap SnapFor(const PlayState& state, const GridGeometry& where, int i, Vec3 corner) {
  const GridPos nearest = where.NearestGridPosition(corner);
  if (i < 0 || i >= state.pieceCount()) return {nearest, false};
  if (state.CanPlace(i, nearest)) return {nearest, true};

  // Grid positions form a lattice one cell width apart, so at most two rows and a few columns of
  // them lie within reach. Ties go to the upper row, then the left column.
  const float w = where.m_TileW, h = where.m_TileH;
  const float reach = kNudgeReach * w;
  const float rows = -(corner.y - where.m_TopLeftPos.y) / h;
  const float halves = (corner.x - where.m_TopLeftPos.x) / (w * 0.5f);
  struct Candidate {
    GridPos at;
    float d2;
  };
  Candidate found[8];
  int n = 0;
  const int firstRow = static_cast<int>(std::floor(rows));
  for (int row = firstRow; row <= firstRow + 1; ++row) {
    const int firstCol = static_cast<int>(std::ceil(halves - 2 * kNudgeReach));
    const int lastCol = static_cast<int>(std::floor(halves + 2 * kNudgeReach));
    for (int col = firstCol; col <= lastCol && n < 8; ++col) {
      if ((row + col) % 2 != 0 || GridPos{row, col} == nearest) continue;
      const Vec3 d = where.CornerOf({row, col}) - corner;
      const float d2 = d.x * d.x + d.y * d.y;
      if (d2 <= reach * reach) found[n++] = {{row, col}, d2};
    }
  }
  int best = -1;
  for (int k = 0; k < n; ++k)
    if (state.CanPlace(i, found[k].at) && (best < 0 || found[k].d2 < found[best].d2)) best = k;
  return best >= 0 ? PlaySnap{found[best].at, true} : PlaySnap{nearest, false};
}

}  // namespace pim
