// Layout rectangle arithmetic.
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"

namespace pim {

// Turns anchors, pivot, anchored position and size delta into rectangles and matrices, and maps
// points between an object's own space, the canvas and the screen. RectIn() gives the rect
// relative to the pivot and LocalMatrix() places that pivot in the parent; LocalToCanvas() chains
// those matrices up the parents, and the corner methods and ScreenToLocalPoint() build on it. No
// result is cached here, so a changed field shows in the next call.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves one corner and leaves the other: with position 0, size 100 and pivot 0.5, setting -30
// gives d = 20, size 80 and position 10, so offsetMax() stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta = sizeDelta - d;
  anchoredPosition = anchoredPosition + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta = sizeDelta + d;
  anchoredPosition = anchoredPosition + Vec2{d.x * pivot.x, d.y * pivot.y};
}

// Inverts the sum in RectIn(): anchors 0 to 1 in a parent 400 wide need a delta of -100 for a
// width of 300. Without a parent rect the delta is the size itself.
void RectTransform::SetSize(Vec2 size) {
  RectTransform* p = parentRect();
  Vec2 ps = p ? p->size() : Vec2{};
  sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x), size.y - ps.y * (anchorMax.y - anchorMin.y)};
}

// Looks at the direct parent only, so an object without a RectTransform in between ends the chain,
// for canvas() and LocalToCanvas() too.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  const RectTransform* r = this;
  while (r) {
    if (r->m_RootOf) return r->m_RootOf;
    r = r->parentRect();
  }
  return nullptr;
}

Vec2 RectTransform::size() const {
  RectF r = rect();
  return {r.w, r.h};
}

RectF RectTransform::rect() const {
  if (m_RootOf) return RectIn({});
  RectTransform* p = parentRect();
  return RectIn(p ? p->size() : Vec2{});
}

RectF RectTransform::RectIn(Vec2 ps) const {
  // A canvas root takes the canvas's size; its own anchors and sizeDelta play no part.
  Vec2 s = m_RootOf ? m_RootOf->size()
                    : Vec2{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine2D RectTransform::LocalMatrix(const RectF& parent) const {
  const Transform& t = transform();
  Vec3 scale = t.localScale();
  scale = {scale.x * feedbackScale, scale.y * feedbackScale, scale.z};
  if (m_RootOf) {
    Vec2 s = m_RootOf->size();
    // Puts the root's lower-left corner at the canvas origin whatever its pivot; its Transform's
    // offset, rotation and scale are not used.
    return Translation({pivot.x * s.x, pivot.y * s.y});
  }
  Vec2 lo{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  Vec2 hi{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  // The pivot sits at its own fraction between the two anchors, then moves by the anchored
  // position and the Transform's offset.
  Vec3 off = t.localPosition();
  Vec3 at{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x + off.x,
          lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y + off.y, 0};
  return Affine2D::Make(at, t.localEulerAngles().z, scale);
}

Affine2D RectTransform::LocalToCanvas() const {
  RectTransform* p = m_RootOf ? nullptr : parentRect();
  if (!p) return LocalMatrix(RectF{});
  return p->LocalToCanvas() * LocalMatrix(p->rect());
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
  Affine2D m = LocalToCanvas();
  RectF r = rect();
  out[0] = Apply(m, {r.x, r.y});
  out[1] = Apply(m, {r.x, r.y + r.h});
  out[2] = Apply(m, {r.x + r.w, r.y + r.h});
  out[3] = Apply(m, {r.x + r.w, r.y});
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const { GetWorldCorners(rect(), out); }

void RectTransform::GetWorldCorners(const RectF& r, Vec2 out[4]) const {
  const Affine2D m = LocalToCanvas();
  out[0] = Apply(m, {r.x, r.y});
  out[1] = Apply(m, {r.x, r.y + r.h});
  out[2] = Apply(m, {r.x + r.w, r.y + r.h});
  out[3] = Apply(m, {r.x + r.w, r.y});
  Canvas* c = canvas();
  float s = c ? c->ScaleFactor() : 1;
  for (int i = 0; i < 4; ++i) out[i] = out[i] * s;
}

RectF RectTransform::TapRect() const {
  const RectF own = rect();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < m_ElementCount; ++i) {
    const UIElement& e = *m_Elements[static_cast<std::size_t>(i)];
    if (!e.IsRaycastTarget()) continue;
    const RectF r = e.RaycastRect(own);
    // The first target sets the bounds outright, so the zeros they start from never stretch the
    // union.
    x0 = any ? std::min(x0, r.x) : r.x;
    y0 = any ? std::min(y0, r.y) : r.y;
    x1 = any ? std::max(x1, r.x + r.w) : r.x + r.w;
    y1 = any ? std::max(y1, r.y + r.h) : r.y + r.h;
    any = true;
  }
  return any ? RectF{x0, y0, x1 - x0, y1 - y0} : own;
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  Canvas* c = canvas();
  Vec2 p = c ? c->ScreenToCanvas(screen) : screen;
  return Apply(LocalToCanvas().Inverse(), p);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 p = ScreenToLocalPoint(screen);
  RectF r = rect();
  // The right and top edges are outside, so rects that share an edge don't both contain a point on
  // it.
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

void RectTransform::Attach(UIElement* e) {
  for (int i = 0; i < m_ElementCount; ++i)
    if (m_Elements[static_cast<std::size_t>(i)] == e) return;
  // An element turned away here is not listed and its m_Rect is not set.
  if (m_ElementCount == kMaxElements) {
    Log::Error("Too many UI components on '" + gameObject().name() + "'");
    return;
  }
  m_Elements[static_cast<std::size_t>(m_ElementCount++)] = e;
  e->m_Rect = this;
}

void RectTransform::Detach(UIElement* e) {
  for (int i = 0; i < m_ElementCount; ++i) {
    if (m_Elements[static_cast<std::size_t>(i)] != e) continue;
    // Closes the gap by shifting, since the order matters: FindElement() returns the first match.
    for (int j = i + 1; j < m_ElementCount; ++j)
      m_Elements[static_cast<std::size_t>(j - 1)] = m_Elements[static_cast<std::size_t>(j)];
    --m_ElementCount;
    break;
  }
  e->m_Rect = nullptr;
}

void RectTransform::OnDestroy() {
  // Elements may outlive this rect, so their pointers to it are cleared.
  for (int i = 0; i < m_ElementCount; ++i) m_Elements[static_cast<std::size_t>(i)]->m_Rect = nullptr;
  m_ElementCount = 0;
}

}  // namespace pim
