// A scroll view that hands drags in the direction it cannot scroll to the scroll views around it, so a
// sideways swipe on a vertical list inside a pager turns the page.
#pragma once

#include "platform/ui/scroll_rect.h"

namespace pim {

class ScrollRectEx : public ScrollRect {
 public:
  bool routeToParent = false;  // the drag now in progress belongs to the parents

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
};

}  // namespace pim
