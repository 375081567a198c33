// Pointer routing: press, potential drag, drag start past the threshold, drag, release and click.
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/base/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/flow/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_events.h"

namespace pim {
namespace {

// Follows one pointer from press to release and calls the handler interfaces of the objects it
// finds under it. Update runs Press, Move and Release in that order, so a press and its release
// within one frame are both handled. The event data lives through the whole gesture, and object
// ids kept beside its raw pointers let targets destroyed meanwhile be dropped before they are
// called. A system disabled in mid-press ends the gesture without a click.
struct CurrentSystem {
  EventSystem* system = nullptr;
};

EventSystem*& Current() { return EngineContext::Current().Get<CurrentSystem>().system; }

}  // namespace

EventSystem* EventSystem::current() { return Current(); }

void EventSystem::OnEnable() { Current() = this; }

void EventSystem::OnDisable() {
  // Another system may have been enabled since; it stays the current one.
  if (Current() == this) Current() = nullptr;
  if (m_Down) CancelPress();
}

GameObject* EventSystem::RaycastAll(Vec2 screen) {
  const auto& all = Canvas::All();
  // The list runs from the lowest order up, so it is searched backwards and the first hit is the
  // topmost.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (GameObject* hit = (*it)->Raycast(screen)) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastAll(Input::mousePosition()) != nullptr; }

void EventSystem::Update() {
  const InputState& in = Input::State();
  if (in.pressed && !m_Down) Press();
  if (m_Down && in.pointer != m_Last) Move();
  // A pointer that is no longer held ends the press too, even if no release was reported this
  // frame.
  if (m_Down && (in.released || !in.held)) Release();
}

void EventSystem::Press() {
  m_Down = true;
  m_Data = PointerEventData{};
  m_Data.position = m_Data.pressPosition = m_Last = Input::mousePosition();
  m_Data.pressTime = Time::timeAsDouble();
  m_Data.pointerEnter = RaycastAll(m_Data.position);
  GameObject* hit = m_Data.pointerEnter;
  GameObject* press = UIEvents::FindHandlerObject<IPointerDownHandler>(hit);
  // A control that handles clicks but not presses still becomes the press target, or it could not
  // be clicked.
  if (!press) press = UIEvents::FindHandlerObject<IPointerClickHandler>(hit);
  m_Data.pointerPress = press;
  m_PressId = press ? press->Id() : ObjectId{};
  // A target without a RectTransform keeps this box of a single point.
  m_PressMin = m_PressMax = m_Data.position;
  if (const RectTransform* rect = press ? press->GetComponent<RectTransform>() : nullptr) {
    Vec2 c[4];
    // Measured before OnPointerDown runs, so a control that shrinks when pressed keeps its full
    // box for the release test.
    rect->GetWorldCorners(rect->TapRect(), c);
    m_PressMin = m_PressMax = c[0];
    for (const Vec2& p : c) {
      m_PressMin = {std::min(m_PressMin.x, p.x), std::min(m_PressMin.y, p.y)};
      m_PressMax = {std::max(m_PressMax.x, p.x), std::max(m_PressMax.y, p.y)};
    }
  }
  m_Data.eligibleForClick = press != nullptr;
  UIEvents::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(m_Data); });
  m_Data.pointerDrag = UIEvents::FindHandlerObject<IDragHandler>(hit);
  m_DragId = m_Data.pointerDrag ? m_Data.pointerDrag->Id() : ObjectId{};
  UIEvents::Execute<IInitializePotentialDragHandler>(
      m_Data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_Data); });
}

void EventSystem::DropDeadTargets() {
  // The id is resolved instead of following the pointer, which may dangle once the object is
  // destroyed.
  if (m_Data.pointerPress && !Object::Resolve(m_PressId)) m_Data.pointerPress = nullptr;
  if (m_Data.pointerDrag && !Object::Resolve(m_DragId)) m_Data.pointerDrag = nullptr;
}

void EventSystem::Move() {
  DropDeadTargets();
  Vec2 now = Input::mousePosition();
  m_Data.delta = now - m_Last;
  m_Data.position = now;
  m_Last = now;
  // Without a drag target the press stays a possible click however far the pointer travels;
  // Release decides by where it ends.
  if (!m_Data.pointerDrag) return;
  // With a threshold of 10, a move to 6 pixels does nothing, one to 12 begins the drag with a
  // delta of 12, and a further one to 15 drags by 3.
  if (!m_Data.dragging && (now - m_Data.pressPosition).Length() >= dragThreshold) {
    m_Data.dragging = true;
    // The drag began from the press position: hand the whole movement so far to the begin handler.
    m_Data.delta = now - m_Data.pressPosition;
    UIEvents::Execute<IBeginDragHandler>(m_Data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_Data); });
    // A press that turned into a drag never clicks.
    if (m_Data.pointerPress && m_Data.pointerPress != m_Data.pointerDrag) {
      // The pressed control is released now and forgotten, so Release does not send it a second
      // pointer up. If it is also the drag target, it gets its pointer up at the release.
      UIEvents::Execute<IPointerUpHandler>(m_Data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });
      m_Data.pointerPress = nullptr;
    }
    m_Data.eligibleForClick = false;
  }
  if (m_Data.dragging)
    UIEvents::Execute<IDragHandler>(m_Data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(m_Data); });
}

void EventSystem::Release() {
  DropDeadTargets();
  // Cleared before the handlers run: if one of them disables this system, OnDisable then finds no
  // press to cancel and sends no second pointer up.
  m_Down = false;
  m_Data.position = Input::mousePosition();
  m_Data.pointerEnter = RaycastAll(m_Data.position);
  GameObject* press = m_Data.pointerPress;
  // Handlers hear the end of a gesture in a fixed order: pointer up, then the click, then the end
  // of the drag.
  UIEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });
  GameObject* clickUnder = UIEvents::FindHandlerObject<IPointerClickHandler>(m_Data.pointerEnter);
  if (press && m_Data.eligibleForClick && ReleasedOnPress(clickUnder))
    UIEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(m_Data); });
  if (m_Data.dragging)
    UIEvents::Execute<IEndDragHandler>(m_Data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(m_Data); });
  m_Data.pointerPress = nullptr;
  m_Data.pointerDrag = nullptr;
  m_Data.dragging = false;
}

// Needs a press target, which Release checks first. A control hidden since the press fails the box
// test's active check, so it is clicked only if it is still the one found under the pointer.
bool EventSystem::ReleasedOnPress(GameObject* under) const {
  GameObject* press = m_Data.pointerPress;
  if (under == press) return true;
  const Vec2 at = m_Data.position;
  return press->activeInHierarchy() && at.x >= m_PressMin.x && at.x <= m_PressMax.x && at.y >= m_PressMin.y &&
         at.y <= m_PressMax.y;
}

// Sends pointer up and end of drag but no click, so controls can leave their pressed and dragged
// states.
void EventSystem::CancelPress() {
  DropDeadTargets();
  UIEvents::Execute<IPointerUpHandler>(m_Data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });
  if (m_Data.dragging)
    UIEvents::Execute<IEndDragHandler>(m_Data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(m_Data); });
  m_Data = PointerEventData{};
  m_Down = false;
}

}  // namespace pim
