// The visual of one main-board cell: up or down cell artwork on its renderers.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace pim {

class SpriteRenderer;

class BoardTile : public Component {
 public:
  std::vector<const Sprite*> m_Sprites;  // 0 up, 1 down
  std::vector<SpriteRenderer*> m_SRs;

  void SetSprite(int index);
};

}  // namespace pim
