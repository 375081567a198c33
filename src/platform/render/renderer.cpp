// Frame building.
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/overlay.h"
#include "platform/render/sprite_renderer.h"

namespace pim {

// Rebuilds the draw list and background from nothing on each call. With a main camera, the visible
// renderers are copied into m_Order with their sort keys, sorted, and appended through one shared
// view. Without one, m_Order stays empty, so spriteCount() is 0 and the overlays go onto black.
void Renderer::BuildFrame(int width, int height) {
  m_List.Clear();
  m_Order.clear();
  Camera* camera = Camera::main();
  m_Background = camera ? camera->backgroundColor : Color::Black();
  if (camera) {
    for (const SpriteRenderer* r : SpriteRenderer::Visible()) {
      m_Order.push_back({r->transform().position().z, r->sortingOrder, r->creationOrder(), r});
    }
    // std::sort, not stable_sort: the creation stamp makes keys unique and stable_sort allocates.
    std::sort(m_Order.begin(), m_Order.end(), [](const Entry& a, const Entry& b) {
      // Larger z draws first: depths 5 and 2 come out as 5, 2, so the sprite at 2 covers the
      // other.
      if (a.depth != b.depth) return a.depth > b.depth;
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.creation < b.creation;
    });
    const CameraView view = camera->ViewFor(width, height);
    for (const Entry& e : m_Order) e.renderer->AppendTo(m_List, view);
  }
  for (OverlayDrawer* overlay : Overlays::All()) overlay->DrawOverlay(m_List, width, height);
}

}  // namespace pim
