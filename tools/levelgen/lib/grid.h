// The tool's name for the game's plain level board.
#pragma once

#include "rules/cell_grid.h"

namespace pim::levelgen {

using Grid = CellGrid;

}  // namespace pim::levelgen
