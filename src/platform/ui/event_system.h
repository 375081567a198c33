// Routes the pointer to UI handlers: presses, clicks and drags, and answers whether the pointer is over UI.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"

namespace pim {

// One per scene. It runs before other components each frame, so their Update sees this frame's UI state.
class EventSystem : public Component {
 public:
  float dragThreshold = 10;  // screen pixels the pointer must travel before a press becomes a drag

  static EventSystem* current();

  int ExecutionOrder() const override { return -1000; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // True when the pointer is over a raycast target of any canvas.
  bool IsPointerOverGameObject() const;
  // The topmost raycast target under a screen point across all canvases, or null.
  static GameObject* RaycastAll(Vec2 screen);

  const PointerEventData& pointer() const { return m_Data; }

 private:
  void Press();
  void Move();
  void Release();
  void CancelPress();
  // Forgets press and drag targets destroyed since the press.
  void DropDeadTargets();
  // The release is on the pressed control, or where the player saw it at the press: a control that moved
  // under a still finger (a popup growing in) was still tapped.
  bool ReleasedOnPress(GameObject* under) const;

  PointerEventData m_Data;
  bool m_Down = false;
  Vec2 m_Last;
  ObjectId m_PressId, m_DragId;
  Vec2 m_PressMin, m_PressMax;  // the pressed control's screen box at the press
};

}  // namespace pim
