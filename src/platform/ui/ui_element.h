// Base of the UI components that live on a RectTransform and take part in the canvas walk.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/render/draw_list.h"

namespace pim {

class RectTransform;

// What a graphic needs to draw itself: element-local units to draw-list pixels, and the inherited alpha.
struct UIDrawContext {
  DrawList& list;
  Affine2D toDraw;    // element local (y up) -> draw list pixels (y down)
  RectF rect;         // the element's local rect, bottom-left corner and size
  float alpha = 1;    // product of the enclosing canvas groups
  float pixelsPerUnit = 1;  // on-screen pixels per local unit, for crisp text
};

class UIElement : public Component {
 public:
  RectTransform* rectTransform() const { return m_Rect; }

  // Subclasses that override these call the base, which (un)registers the element with its RectTransform.
  void OnEnable() override;
  void OnDisable() override;

  // Called on every walk of the canvas before anything of this object is drawn or hit-tested.
  virtual void PrepareWalk() {}
  virtual void Draw(UIDrawContext& /*ctx*/) {}
  virtual bool IsRaycastTarget() const { return false; }
  // The part of the element's local rect that catches the pointer: the rect itself unless a subclass lets
  // a small drawing take taps from around it.
  virtual RectF RaycastRect(const RectF& rect) const { return rect; }
  // Canvas-group behaviour: alpha for the subtree and whether the subtree can be hit at all.
  virtual float SubtreeAlpha() const { return 1; }
  virtual bool SubtreeBlocksRaycasts() const { return true; }
  virtual bool SubtreeInteractable() const { return true; }

 private:
  friend class RectTransform;
  RectTransform* m_Rect = nullptr;
};

}  // namespace pim
