// The pager's dot of the paged screens.
#include "screens/paged_screen.h"

#include "platform/ui/rect_transform.h"
#include "screens/horizontal_scroll_snap.h"

namespace pim {

void FollowSwipe(RectTransform* dot, const RectTransform* first, const RectTransform* last,
                 const HorizontalScrollSnap* pages) {
  if (!dot || !first || !last || !pages) return;
  const float t = pages->GetPositionInPercentage();
  dot->anchoredPosition = first->anchoredPosition + (last->anchoredPosition - first->anchoredPosition) * t;
}

}  // namespace pim
