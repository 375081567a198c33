// Which triangle of a board lies under a point of the world: the pointer's way to a painting cell.
#pragma once

#include "platform/base/math.h"

namespace pim {

class Board;

// False, leaving row and col alone, when the point is off the board's cells in use.
bool CellAtPoint(const Board& grid, Vec3 world, int& row, int& col);

}  // namespace pim
