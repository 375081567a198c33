// The layout rectangle of a UI object: anchors, pivot, anchored position and size inside its parent's rect.
#pragma once

#include <array>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/render/draw_list.h"

namespace pim {

class Canvas;
class UIElement;

// Canvas units are reference units with the origin at the canvas's bottom-left corner and y up.
// The object's Transform adds to the layout: its local position is an extra offset in parent units and its
// z-rotation and scale turn and scale the rect about the pivot, for drawing and hit-testing alike.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  // Children are clipped to this rect (scroll view viewports).
  bool clipChildren = false;
  // A multiplier beside the Transform scale, so a pressed look never fights a tween or an animator.
  float feedbackScale = 1;

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors at the parent's corners, edges inset by the given margins (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Distances of the rect's lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  void SetSize(Vec2 size);  // keeps anchors; sizeDelta is adjusted to the parent's current rect

  // The rect in the object's own space: x, y is the lower-left corner relative to the pivot.
  RectF rect() const;
  // The same rect for a parent of the given size (the canvas walk knows it already).
  RectF RectIn(Vec2 parentSize) const;
  Vec2 size() const;
  RectTransform* parentRect() const;
  // The canvas whose tree this rect belongs to, or null.
  Canvas* canvas() const;

  // Element space -> canvas units, honouring every ancestor's layout, rotation and scale.
  Affine2D LocalToCanvas() const;
  // Where this rect sits in its parent's space, for a given parent rect.
  Affine2D LocalMatrix(const RectF& parentRect) const;
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void GetCanvasCorners(Vec2 out[4]) const;
  // Same corners in screen pixels, origin at the bottom left (the space of Input::mousePosition()).
  void GetWorldCorners(Vec2 out[4]) const;
  // The corners of another rect of the object's own space, in screen pixels.
  void GetWorldCorners(const RectF& local, Vec2 out[4]) const;
  // Where the pointer hits this object, in its own space: its raycast targets' tap areas together (a small
  // drawing may take taps from around it), or its rect when nothing on it catches the pointer.
  RectF TapRect() const;
  Vec2 ScreenToLocalPoint(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  bool isCanvasRoot() const { return m_RootOf != nullptr; }

  // UI components on this object, in the order they were enabled.
  static constexpr int kMaxElements = 8;
  int elementCount() const { return m_ElementCount; }
  UIElement* element(int i) const { return m_Elements[static_cast<std::size_t>(i)]; }
  template <class T>
  T* FindElement() const {
    for (int i = 0; i < m_ElementCount; ++i)
      if (auto* t = dynamic_cast<T*>(m_Elements[static_cast<std::size_t>(i)])) return t;
    return nullptr;
  }

  void OnDestroy() override;

 private:
  friend class UIElement;
  friend class Canvas;
  void Attach(UIElement* e);
  void Detach(UIElement* e);

  std::array<UIElement*, kMaxElements> m_Elements{};
  int m_ElementCount = 0;
  Canvas* m_RootOf = nullptr;  // set while a canvas sits on this object
};

// Applies an affine transform to a 2D point.
inline Vec2 Apply(const Affine2D& m, Vec2 p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }
inline Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y, 0}; }

}  // namespace pim
