// Places the active children of a rect in a grid of equal cells, as pages of level buttons need.
#pragma once

#include "platform/base/math.h"
#include "platform/ui/ui_element.h"

namespace pim {

class GridLayoutGroup : public UIElement {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 1;
  // Padding inside the rect: left, right, top, bottom.
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  // The block of cells sits in the middle of the spare width (otherwise at the start corner's side).
  bool centerHorizontally = true;
  // Grows or shrinks this rect's height to the rows, for scrolling content.
  bool fitHeight = false;

  // Columns and rows for the current child count and width.
  int Columns() const;
  int Rows() const;
  Vec2 PreferredSize() const;
  // Lays the children out now; the canvas does it on every walk.
  void Apply();

  void PrepareWalk() override { Apply(); }

 private:
  int ActiveChildren() const;
};

}  // namespace pim
