// Alpha, hit-testing and interactability for a whole subtree, so popups and masks fade as one.
#pragma once

#include "platform/ui/ui_element.h"

namespace pim {

class CanvasGroup : public UIElement {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;  // false lets the pointer through the whole subtree
  bool interactable = true;    // false disables every button beneath

  float SubtreeAlpha() const override { return alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
  bool SubtreeBlocksRaycasts() const override { return blocksRaycasts; }
  bool SubtreeInteractable() const override { return interactable; }
};

}  // namespace pim
