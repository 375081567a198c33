// Cell visuals of the editor's boards.
#include "editor/painting_view.h"

#include "editor/level_painting.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle/board.h"
#include "rules/pack_catalogue.h"
#include "rules/tri_grid.h"

namespace pim {
namespace {

// Sprite width at scale 1, in the units of m_TileW: Place gives a tile 0.64 wide a scale of 0.5.
constexpr float kArtWidth = 1.28f;
constexpr float kEmptyAlpha = 0.9f;
constexpr float kOutsidePlayAreaAlpha = 0.35f;
constexpr float kStorageAlpha = 0.3f;

void Place(SpriteRenderer* cell, const Board& grid, int row, int col, float z) {
  Transform& t = cell->transform();
  t.SetPosition(grid.GetTilePositionFromBoardPosition(row, col, z));
  t.SetLocalScale(grid.m_TileW / kArtWidth);
}

}  // namespace

void PaintingView::Layout(const Board& painting, const Board& storage) {
  for (int r = 0; r < m_Cells.rows(); ++r)
    for (int c = 0; c < m_Cells.cols(); ++c)
      if (SpriteRenderer* cell = m_Cells.at(r, c)) Place(cell, painting, r, c, 1);
  // The width test guards the division below. Storage cells are one flat list in row order: at
  // width 30, index 34 is row 1, column 4.
  for (std::size_t i = 0; i < m_StorageCells.size() && storage.m_Width > 0; ++i) {
    const int r = static_cast<int>(i) / storage.m_Width, c = static_cast<int>(i) % storage.m_Width;
    SpriteRenderer* cell = m_StorageCells[i];
    Place(cell, storage, r, c, 1);
    cell->sprite = (r + c) % 2 == 0 ? m_Art.cellUp : m_Art.cellDown;
    cell->SetAlpha(kStorageAlpha);
  }
}

void PaintingView::Show(int row, int col, int value) {
  if (!m_Cells.Contains(row, col)) return;
  SpriteRenderer* cell = m_Cells.at(row, col);
  if (!cell) return;
  const bool up = (row + col) % 2 == 0;
  // Undoes the fading left from when the cell was empty; the empty branch sets its own alpha
  // again.
  cell->SetAlpha(1);
  if (value > 0 && value <= kLastPaintValue) {
    // Each colour has two sprites, up then down: value 3 uses entries 6 and 7, while 12 wraps to
    // colour 0 and uses 0 and 1.
    cell->sprite = m_Art.tiles[static_cast<std::size_t>(2 * TileColourOf(value) + (up ? 0 : 1))];
  } else if (value == -1) {
    cell->sprite = up ? m_Art.obstacleUp : m_Art.obstacleDown;
  } else {
    cell->sprite = up ? m_Art.cellUp : m_Art.cellDown;
    // The play area is where a level fits the game's screen; the rest of the painting is only room.
    cell->SetAlpha(row < kMaxBoardRows && col < kMaxBoardCols ? kEmptyAlpha : kOutsidePlayAreaAlpha);
  }
}

// Redraws after the whole map has been rewritten, as loading and clearing do without calling Show
// for each cell.
void PaintingView::ShowAll(const TriGrid& painting) {
  for (int r = 0; r < painting.m_Height; ++r)
    for (int c = 0; c < painting.m_Width; ++c) Show(r, c, painting.m_Map.at(r, c));
}

}  // namespace pim
