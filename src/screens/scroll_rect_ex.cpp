// Routing drags to the parents' handlers.
#include "screens/scroll_rect_ex.h"

#include <cmath>

#include "platform/ui/ui_events.h"

namespace pim {

// Chooses the receiver when a drag begins and keeps the choice in routeToParent, so the moves and
// the end reach the same one. The press goes to both the parents and this view, as the direction
// is not known yet.
void ScrollRectEx::OnInitializePotentialDrag(PointerEventData& e) {
  UIEvents::SendToParents<IInitializePotentialDragHandler>(gameObject(), [&](IInitializePotentialDragHandler& h) {
    h.OnInitializePotentialDrag(e);
  });
  ScrollRect::OnInitializePotentialDrag(e);
}

void ScrollRectEx::OnBeginDrag(PointerEventData& e) {
  const float dx = std::fabs(e.delta.x), dy = std::fabs(e.delta.y);
  // On a vertical-only list a first move of (12, 5) goes to the parents; equal amounts stay here.
  routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
  if (routeToParent) {
    UIEvents::SendToParents<IBeginDragHandler>(gameObject(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    return;
  }
  ScrollRect::OnBeginDrag(e);
}

void ScrollRectEx::OnDrag(PointerEventData& e) {
  if (routeToParent) {
    UIEvents::SendToParents<IDragHandler>(gameObject(), [&](IDragHandler& h) { h.OnDrag(e); });
    return;
  }
  ScrollRect::OnDrag(e);
}

void ScrollRectEx::OnEndDrag(PointerEventData& e) {
  if (routeToParent) UIEvents::SendToParents<IEndDragHandler>(gameObject(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  else ScrollRect::OnEndDrag(e);
  // Cleared only after the end event has been routed by it.
  routeToParent = false;
}

}  // namespace pim
