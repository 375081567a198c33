// A texture region with its size in world units and its pivot.
#pragma once

#include <string>

#include "platform/render/draw_list.h"

namespace pim {

struct Sprite {
  std::string name;
  TextureId texture = kNoTexture;
  RectF uv{0, 0, 1, 1};      // region of the texture, 0..1, v down
  Vec2 size{1, 1};           // world units at scale 1 (UI: reference units)
  Vec2 pivot{0.5f, 0.5f};    // 0..1 from the bottom left
  // Nine-slice borders in texture pixels (left, bottom, right, top); zero means a plain stretch.
  float border[4] = {0, 0, 0, 0};
  int pixelWidth = 0, pixelHeight = 0;
};

}  // namespace pim
