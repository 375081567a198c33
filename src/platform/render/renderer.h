// Builds a frame's draw list: world sprites back to front, then the overlays, on the camera's background.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/draw_list.h"

namespace pim {

class SpriteRenderer;

class Renderer {
 public:
  // Safe to call every frame: the list and the sort buffer keep their capacity.
  void BuildFrame(int width, int height);

  const DrawList& drawList() const { return m_List; }
  Color background() const { return m_Background; }
  int spriteCount() const { return static_cast<int>(m_Order.size()); }

 private:
  struct Entry {
    float depth;
    int sortingOrder;
    std::uint64_t creation;
    const SpriteRenderer* renderer;
  };

  DrawList m_List;
  std::vector<Entry> m_Order;
  Color m_Background = Color::Black();
};

}  // namespace pim
