// What a painting saves as, and what a level record paints: the game's own trimming, and a storage
// order that lists every colour once and packs well.
#pragma once

#include <string>
#include <vector>

#include "rules/grid2d.h"
#include "rules/level_info.h"

namespace pim {

// Colour numbers the editor paints and shows: 0 clears a cell, −1 is an obstacle, 1 to 12 the pieces.
inline constexpr int kFirstPaintValue = -1;
inline constexpr int kLastPaintValue = 12;

// The tile colour a piece's colour number is drawn with: the tiles wrap 12 round to colour 0, as in play.
inline constexpr int TileColourOf(int value) { return value % 12; }

// The record of the painted cells: trimmed at the bottom and the right the way the game trims a board, the
// board list replaced, the true width and height, and a storage order for the pack's storage area. The
// previous order is kept while it still lists every colour once and packs well, so opening and saving a
// level changes nothing in it.
LevelInfo RecordOfPainting(const Grid2D<int>& cells, int pack, int levelId, const std::vector<int>& previousIndex = {});

// Why the record cannot be shown on a painting of rows × cols, or empty when it can.
std::string PaintingRefusal(const LevelInfo& record, int rows, int cols);

// Clears the painting and copies the record's cells into its top-left corner; call only when
// PaintingRefusal is empty.
void PaintRecord(const LevelInfo& record, Grid2D<int>& cells);

}  // namespace pim
