// The pointer as UI handlers see it, and the handler interfaces components implement to receive it.
#pragma once

#include "platform/base/math.h"

namespace pim {

class GameObject;

struct PointerEventData {
  Vec2 position;       // screen pixels, origin at the bottom left
  Vec2 pressPosition;  // where the pointer went down
  Vec2 delta;          // movement since the previous event, pixels
  double pressTime = 0;
  GameObject* pointerEnter = nullptr;  // topmost raycast target under the pointer now
  GameObject* pointerPress = nullptr;  // object whose handler took the press
  GameObject* pointerDrag = nullptr;   // object whose handler takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace pim
