// What the author sees of the painting: one triangle per painting cell in its colour, an obstacle or an
// empty cell (dimmer outside the play area), and the storage board's cells faintly behind the pieces.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "rules/grid2d.h"

namespace pim {

class Board;
class SpriteRenderer;
class TriGrid;

struct PaintingArt {
  std::array<const Sprite*, 24> tiles{};  // colour k: 2k up, 2k + 1 down
  const Sprite* cellUp = nullptr;
  const Sprite* cellDown = nullptr;
  const Sprite* obstacleUp = nullptr;
  const Sprite* obstacleDown = nullptr;
};

class PaintingView : public Component {
 public:
  PaintingArt m_Art;
  Grid2D<SpriteRenderer*> m_Cells;           // one per painting cell, made by the scene layout
  std::vector<SpriteRenderer*> m_StorageCells;  // row-major over the storage board

  // Places every cell visual on its board cell, sized to the board's cells.
  void Layout(const Board& painting, const Board& storage);
  // Shows cell (row, col) holding value (0 empty, −1 obstacle, k ≥ 1 colour k).
  void Show(int row, int col, int value);
  void ShowAll(const TriGrid& painting);
};

}  // namespace pim
