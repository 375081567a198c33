// Applying a layout rule when its canvas has changed size.
#include "platform/ui/layout_rule.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace pim {

// Runs a stored function over a rect when the canvas size differs from the one last applied:
// PrepareWalk() compares the two and Apply() records the new size.
LayoutRule* LayoutRule::Orient(RectTransform& rect, const Layout& portrait, const Layout& landscape) {
  auto* rule = rect.gameObject().AddComponent<LayoutRule>();
  // Both layouts are captured by value, so the caller's own need not outlive the rule.
  rule->apply = [portrait, landscape](RectTransform& r, Vec2 canvas) {
    (IsLandscape(canvas) ? landscape : portrait).ApplyTo(r);
  };
  rule->Apply();
  return rule;
}

void LayoutRule::OnEnable() {
  UIElement::OnEnable();
  Apply();
}

void LayoutRule::PrepareWalk() {
  const RectTransform* rect = rectTransform();
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (canvas && !(canvas->size() == m_AppliedFor)) Apply();
}

void LayoutRule::Apply() {
  RectTransform* rect = GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  // Leaving before the size is recorded lets the next walk try again.
  if (!rect || !canvas || !apply) return;
  m_AppliedFor = canvas->size();
  apply(*rect, m_AppliedFor);
}

}  // namespace pim
