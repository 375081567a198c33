// A scroll view: drags move its content inside a clipped viewport, with inertia and elastic ends.
#pragma once

#include "platform/base/math.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_element.h"

namespace pim {

class RectTransform;

class ScrollRect : public UIElement,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // this object's rect when null; it clips the content
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;         // seconds the elastic return roughly takes
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second

  Vec2 velocity;  // canvas units per second
  void StopMovement() { velocity = {}; }
  bool dragging() const { return m_Dragging; }

  // 0 at the left / bottom end, 1 at the right / top end.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  RectTransform* View() const;

 private:
  struct Bounds {
    Vec2 min, max;
  };
  // Content and view rects in the viewport's space.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move to sit inside the view again after moving it by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  Vec2 LocalCursor(const PointerEventData& e) const;

  bool m_Dragging = false;
  Vec2 m_PointerStart;
  Vec2 m_ContentStart;
  Vec2 m_PrevPosition;
};

}  // namespace pim
