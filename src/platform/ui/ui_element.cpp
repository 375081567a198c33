// Registration of UI components with their layout rectangle.
#include "platform/ui/ui_element.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pim {

void UIElement::OnEnable() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) {
    Log::Error("UI component on '" + gameObject().name() + "' has no RectTransform; it will not be drawn");
    return;
  }
  rt->Attach(this);
}

void UIElement::OnDisable() {
  if (m_Rect) m_Rect->Detach(this);
}

}  // namespace pim
