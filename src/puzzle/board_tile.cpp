// Board cell visuals.
#include "puzzle/board_tile.h"

#include "platform/render/sprite_renderer.h"

namespace pim {

// Puts one picture on every renderer of the cell; an index outside m_Sprites leaves them
// unchanged.
void BoardTile::SetSprite(int index) {
  if (index < 0 || index >= static_cast<int>(m_Sprites.size())) return;
  for (SpriteRenderer* sr : m_SRs) sr->sprite = m_Sprites[static_cast<std::size_t>(index)];
}

}  // namespace pim
