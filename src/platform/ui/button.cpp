// Button looks and click handling.
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pim {

void Button::SetInteractable(bool on) {
  m_Interactable = on;
  // Lets go of a press in progress, which would otherwise leave the button shrunk.
  if (!on) SetPressed(false);
}

bool Button::IsInteractable() const {
  if (!m_Interactable) return false;
  // Walks from this object up to the root; one element that refuses, at any level, is enough to
  // block the button.
  for (Transform* t = &transform(); t; t = t->parent()) {
    auto* rt = t->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    for (int i = 0; i < rt->elementCount(); ++i)
      if (!rt->element(i)->SubtreeInteractable()) return false;
  }
  return true;
}

Graphic* Button::Target() {
  if (targetGraphic) return targetGraphic;
  // The search runs only while no graphic is held, and a set targetGraphic goes ahead of it.
  if (!m_AutoTarget) m_AutoTarget = GetComponent<Graphic>();
  return m_AutoTarget.Get();
}

void Button::PrepareWalk() {
  // The disabled colour wins over the pressed one and follows the button's own flag alone, not the
  // enclosing groups.
  if (Graphic* g = Target()) g->tint = !m_Interactable ? disabledColor : m_Pressed ? pressedColor : normalColor;
}

void Button::SetPressed(bool on) {
  m_Pressed = on;
  if (RectTransform* rt = rectTransform()) rt->feedbackScale = on ? pressedScale : 1.0f;
}

void Button::OnDisable() {
  SetPressed(false);
  UIElement::OnDisable();
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

// Releases without asking IsInteractable, so a press still ends if the button was blocked
// meanwhile.
void Button::OnPointerUp(PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(PointerEventData&) {
  // Asked again because the answer may have changed since the pointer went down.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace pim
