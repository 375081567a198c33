// A pack's boards side by side, pieces in their colours, each numbered as the player sees it.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "grid.h"

namespace pim::levelgen {

Rgb PieceColor(int colorNumber);

// Draws a board into the box (x, y, w, h), cells as triangles, piece borders darker.
void DrawBoard(Canvas& canvas, const Grid& board, int x, int y, int w, int h);

// Ten rows of eight boards; boards[i] is shown as level i + 1.
bool WriteContactSheet(const std::vector<Grid>& boards, const std::string& path);

}  // namespace pim::levelgen
