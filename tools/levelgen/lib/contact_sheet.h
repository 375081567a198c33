// A pack's boards side by side as the player sees them solved: the game's own tile artwork and palette
// on the game's background, every board at one cell size, each numbered as the player sees it.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "grid.h"

namespace pim::levelgen {

// Ten rows of eight boards; boards[i] is shown as level i + 1.
Canvas RenderContactSheet(const std::vector<Grid>& boards);
bool WriteContactSheet(const std::vector<Grid>& boards, const std::string& path);

// Where the sheet draws cell (row, col) of boards[index]: the centre of the cell's bounding box, in pixels.
struct SheetPoint {
  double x = 0, y = 0;
};
SheetPoint SheetCellCentre(const std::vector<Grid>& boards, size_t index, int row, int col);

}  // namespace pim::levelgen
