// Scrolling: rubber-band over-drag, velocity tracking while dragged, then inertia or a damped elastic return.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/ui/rect_transform.h"

namespace pim {
namespace {

// Moves a content rect within a view rect, by drag events and by a per-frame Update(). While a
// drag lasts, OnDrag() places the content and Update() only measures its velocity; once it ends,
// Update() carries that velocity on or springs the content back. Both rest on CalculateOffset(),
// which compares the content's and the view's bounds in the view's space and tells how far the
// content is out of place. Code that moves the content by other means should reset velocity and
// m_PrevPosition, as SetNormalizedPosition() does, or a drag in progress counts the jump as speed.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result nears the view size but never reaches it, however far the pull: 100 over in a view
  // of 550 gives k = 1 - 1 / 1.1, so about 50.
  float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target, as a camera follow uses.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // A step that reaches or passes the target from either side lands on it, with no speed left.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

float Axis(Vec2 v, int i) { return i == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int i, float x) { (i == 0 ? v.x : v.y) = x; }

}  // namespace

RectTransform* ScrollRect::View() const { return viewport ? viewport : rectTransform(); }

void ScrollRect::OnEnable() {
  UIElement::OnEnable();
  if (RectTransform* v = View()) v->clipChildren = true;
  // Without this the first velocity measured would include any move made while disabled.
  if (content) m_PrevPosition = content->anchoredPosition;
}

void ScrollRect::OnDisable() {
  // OnDrag() does nothing from here until another OnBeginDrag().
  m_Dragging = false;
  velocity = {};
  UIElement::OnDisable();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectF r = View()->rect();
  return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* v = View();
  Vec2 c[4];
  // Corners go through canvas space because the content may be scaled or turned against the view;
  // the result is the box around all four.
  content->GetCanvasCorners(c);
  Affine2D toView = v->LocalToCanvas().Inverse();
  Bounds b{Apply(toView, c[0]), Apply(toView, c[0])};
  for (const Vec2& p : c) {
    Vec2 q = Apply(toView, p);
    b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
    b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
  }
  // Content smaller than the view behaves as if it filled the view, anchored at its pivot.
  Bounds view = ViewBounds();
  for (int i = 0; i < 2; ++i) {
    float size = Axis(b.max, i) - Axis(b.min, i), viewSize = Axis(view.max, i) - Axis(view.min, i);
    if (size < viewSize) {
      float excess = viewSize - size;
      float pv = i == 0 ? content->pivot.x : content->pivot.y;
      // The pivot shares out the missing length: content 300 long in a view of 400 with pivot 1
      // gets all 100 at its lower end, so its upper end is what lines up.
      SetAxis(b.min, i, Axis(b.min, i) - excess * pv);
      SetAxis(b.max, i, Axis(b.max, i) + excess * (1 - pv));
    }
  }
  return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), cb = ContentBounds();
  for (int i = 0; i < 2; ++i) {
    if (!(i == 0 ? horizontal : vertical)) continue;
    float lo = Axis(cb.min, i) + Axis(delta, i), hi = Axis(cb.max, i) + Axis(delta, i);
    // A gap at the lower end gives a negative offset, one at the upper end a positive one: with
    // the view starting at 0 and the content at 20, the offset is -20.
    if (lo > Axis(view.min, i)) SetAxis(offset, i, Axis(view.min, i) - lo);
    else if (hi < Axis(view.max, i)) SetAxis(offset, i, Axis(view.max, i) - hi);
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  if (!horizontal) p.x = content->anchoredPosition.x;
  if (!vertical) p.y = content->anchoredPosition.y;
  content->anchoredPosition = p;
}

Vec2 ScrollRect::LocalCursor(const PointerEventData& e) const { return View()->ScreenToLocalPoint(e.position); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || !isActiveAndEnabled()) return;
  // Start from where the drag really began, so the threshold travel is not lost.
  m_PointerStart = View()->ScreenToLocalPoint(e.position - e.delta);
  m_ContentStart = content->anchoredPosition;
  m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_Dragging || !content) return;
  // Worked out from the start of the drag, not from the last event, so the rubber resistance
  // doesn't build on itself.
  Vec2 pos = m_ContentStart + (LocalCursor(e) - m_PointerStart);
  Vec2 offset = CalculateOffset(pos - content->anchoredPosition);
  pos = pos + offset;
  // The offset has already pulled the content back to the edge; this lets a damped part out again.
  // A pull 100 past the edge of a 550 view ends about 50 past it.
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.max.x - view.min.x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.max.y - view.min.y);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_Dragging = false; }

void ScrollRect::Update() {
  if (!content) return;
  float dt = Time::deltaTime();
  // The velocity measured below divides by dt.
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset({});
  if (!m_Dragging && (offset != Vec2{} || velocity != Vec2{})) {
    Vec2 pos = content->anchoredPosition;
    for (int i = 0; i < 2; ++i) {
      if (movementType == MovementType::Elastic && Axis(offset, i) != 0) {
        float speed = Axis(velocity, i);
        float p = Axis(pos, i);
        SetAxis(pos, i, SmoothDamp(p, p + Axis(offset, i), speed, elasticity, dt));
        // Slow remainders are cut to zero, or the decay would go on for very long without visible
        // movement.
        if (std::fabs(speed) < 1) speed = 0;
        SetAxis(velocity, i, speed);
      } else if (inertia) {
        // The power makes the decay independent of frame rate: at a rate of 0.135, 1000 units per
        // second become 135 after one second, however many frames that took.
        float v = Axis(velocity, i) * std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxis(velocity, i, v);
        SetAxis(pos, i, Axis(pos, i) + v * dt);
      } else {
        SetAxis(velocity, i, 0);
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checked against the new position, so a fast glide stops at the edge within the same frame.
      Vec2 clamp = CalculateOffset(pos - content->anchoredPosition);
      pos = pos + clamp;
    }
    SetContentPosition(pos);
    FrameDemand::NextFrame();
  }
  if (m_Dragging && inertia) {
    Vec2 now = (content->anchoredPosition - m_PrevPosition) * (1 / dt);
    // Blends towards the newest speed to smooth out uneven pointer events: a frame of 0.02 s takes
    // 20% of the difference, one of 0.1 s or longer all of it.
    velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
  }
  m_PrevPosition = content->anchoredPosition;
}

Vec2 ScrollRect::normalizedPosition() const {
  if (!content || !View()) return {};
  Bounds view = ViewBounds(), cb = ContentBounds();
  Vec2 out;
  for (int i = 0; i < 2; ++i) {
    // The distance the content can travel: content of 1000 in a view of 400 has 600, and with its
    // lower end 150 below the view's the result is 0.25. With no travel the answer is just 0 or 1.
    float range = (Axis(cb.max, i) - Axis(cb.min, i)) - (Axis(view.max, i) - Axis(view.min, i));
    float v = range <= 0 ? (Axis(view.min, i) > Axis(cb.min, i) ? 1.0f : 0.0f)
                         : (Axis(view.min, i) - Axis(cb.min, i)) / range;
    SetAxis(out, i, v);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  if (!content || !View()) return;
  Bounds view = ViewBounds(), cb = ContentBounds();
  Vec2 pos = content->anchoredPosition;
  for (int i = 0; i < 2; ++i) {
    float range = (Axis(cb.max, i) - Axis(cb.min, i)) - (Axis(view.max, i) - Axis(view.min, i));
    // The reverse of normalizedPosition(): 0.25 of a 600 range wants the content's lower end 150
    // below the view's. Values outside 0 to 1 are not clamped.
    float wantMin = Axis(view.min, i) - Axis(p, i) * range;
    SetAxis(pos, i, Axis(pos, i) + wantMin - Axis(cb.min, i));
  }
  content->anchoredPosition = pos;
  // Keeps the jump from being measured as drag speed.
  m_PrevPosition = pos;
  velocity = {};
}

}  // namespace pim
