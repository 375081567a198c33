// Point-in-triangle over the grid: the row from the height, then the two triangles the column could be.
#include "editor/cell_picking.h"

#include <cmath>

#include "puzzle/board.h"

namespace pim {

bool CellAtPoint(const Board& grid, Vec3 world, int& row, int& col) {
  if (grid.m_TileW <= 0 || grid.m_TileH <= 0) return false;
  const float down = (grid.m_TopLeftPos.y - world.y) / grid.m_TileH;
  const float across = (world.x - grid.m_TopLeftPos.x) / (grid.m_TileW * 0.5f);  // in half cells
  if (down < 0 || across < 0) return false;
  const int r = static_cast<int>(std::floor(down));
  const float v = down - static_cast<float>(r);  // 0 at the row's top, 1 at its bottom
  const int k = static_cast<int>(std::floor(across));
  for (int c : {k - 1, k}) {
    if (!grid.InUse(r, c)) continue;
    const float left = static_cast<float>(c);
    // An up cell is a point at its top and two half cells wide at its bottom; a down cell the other way up.
    const bool up = (r + c) % 2 == 0;
    const float from = up ? left + 1 - v : left + v;
    const float to = up ? left + 1 + v : left + 2 - v;
    if (across >= from && across <= to) {
      row = r;
      col = c;
      return true;
    }
  }
  return false;
}

}  // namespace pim
