// The paged sideways scroll that pack and level selection share.
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scene/game_ui.h"
#include "screens/horizontal_scroll_snap.h"

namespace pim {

// Puts a ScrollRect and a HorizontalScrollSnap on the pager, both working on one content strip as
// wide as all the pages together.
HorizontalScrollSnap* AddPages(GameUI& game, RectTransform* pager, float pageWidth, int pages) {
  auto* scroll = pager->gameObject().AddComponent<ScrollRect>();
  scroll->vertical = false;
  // Coasting is off so that the snap alone decides where the pages settle.
  scroll->inertia = false;
  Layout contentAt;
  contentAt.anchorMin = {0, 0};
  contentAt.anchorMax = {0, 1};
  // The left pivot keeps the first page at the strip's start.
  contentAt.pivot = {0, 0.5f};
  contentAt.size = {pageWidth * static_cast<float>(pages), 0};
  RectTransform* content = game.ui.AddRect(pager, "Content", contentAt);
  scroll->content = content;
  auto* snap = pager->gameObject().AddComponent<HorizontalScrollSnap>();
  snap->ScreensContainer = content;
  snap->Screens = pages;
  snap->m_ChildSize = pageWidth;
  return snap;
}

}  // namespace pim
