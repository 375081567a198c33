// The order in which a level's pieces are laid out in storage: the board's own reading order, and an
// order that packs well, as the level tool and the editor choose it.
#pragma once

#include <vector>

#include "platform/base/random.h"
#include "rules/cell_grid.h"

namespace pim {

// Colour numbers in the order a row-by-row scan of the board meets the pieces, minus one.
std::vector<int> ReadingOrder(const CellGrid& board);

// A storage order that packs well and is not the board's reading order; empty when none fits.
std::vector<int> ChooseStorageOrder(const CellGrid& board, int pack, Rng& rng);

}  // namespace pim
