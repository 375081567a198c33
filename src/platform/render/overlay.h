// Things drawn on top of the world, in screen space: UI canvases register here and the renderer calls them.
#pragma once

#include <vector>

#include "platform/render/draw_list.h"

namespace pim {

class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  // Lower orders draw first (further back).
  virtual int OverlayOrder() const { return 0; }
  virtual void DrawOverlay(DrawList& list, int screenWidth, int screenHeight) = 0;
};

class Overlays {
 public:
  static void Register(OverlayDrawer* drawer);
  static void Unregister(OverlayDrawer* drawer);
  // Sorted by order, then registration.
  static const std::vector<OverlayDrawer*>& All();
};

}  // namespace pim
