// The play controller's pieces for onlookers: state reports, bots and tests.
#include "puzzle/block.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"

namespace pim {

// Reports each piece's colour, whether it is on the board, and a centre averaged over its tiles'
// positions; the list is empty until a level is loaded.
std::vector<GameManager::PieceView> GameManager::Pieces() const {
  std::vector<PieceView> out;
  if (!m_Loaded) return out;
  out.reserve(m_BlockList.size());
  for (const Block* block : m_BlockList) {
    PieceView view;
    view.color = block->m_Color;
    view.placed = block->m_IsOnBoard;
    int tiles = 0;
    for (int i = 0; i < block->m_Tile.rows(); ++i) {
      for (int j = 0; j < block->m_Tile.cols(); ++j) {
        if (const Tile* tile = block->m_Tile.at(i, j)) {
          view.centre += tile->transform().position();
          ++tiles;
        }
      }
    }
    // A block with no tiles reports its own position, which also avoids a division by zero.
    view.centre = tiles > 0 ? view.centre * (1.0f / static_cast<float>(tiles)) : block->transform().position();
    out.push_back(view);
  }
  return out;
}

}  // namespace pim
