// The pager's dot and the banner offset of the paged screens.
#include "screens/paged_screen.h"

#include "platform/ui/rect_transform.h"
#include "screens/horizontal_scroll_snap.h"
#include "screens/ui_manager.h"

namespace pim {

void FollowSwipe(RectTransform* dot, const RectTransform* first, const RectTransform* last,
                 const HorizontalScrollSnap* pages) {
  if (!dot || !first || !last || !pages) return;
  const float t = pages->GetPositionInPercentage();
  dot->anchoredPosition = first->anchoredPosition + (last->anchoredPosition - first->anchoredPosition) * t;
}

void SitAboveBanner(RectTransform* screen) {
  const UIManager* ui = UIManager::Instance();
  if (ui && screen) screen->SetOffsetMin({screen->offsetMin().x, ui->BannerSpace()});
}

}  // namespace pim
