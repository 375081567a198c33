// Grid arithmetic: columns from the constraint or the width, cells filled row by row from the start corner.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pim {

// Derives columns and rows from the active children that have a RectTransform, then writes each
// child's anchors, size and position. Apply fits the height first, then reads the size and places
// the cells. Counting and placing skip the same children, so the row count matches the rows
// filled.
int GridLayoutGroup::ActiveChildren() const {
  int n = 0;
  for (Transform* c : transform().children())
    if (c->gameObject().activeSelf() && c->gameObject().GetComponent<RectTransform>()) ++n;
  return n;
}

int GridLayoutGroup::Columns() const {
  int n = std::max(1, ActiveChildren());
  switch (constraint) {
    case Constraint::FixedColumnCount: return std::max(1, constraintCount);
    // Division rounded up: 10 children in 4 rows need (10 + 3) / 4 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible: break;
  }
  RectTransform* rt = rectTransform();
  float width = rt ? rt->size().x - paddingLeft - paddingRight : cellSize.x;
  // One spacing is added to the width because the last column has no gap after it: width 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3.
  int cols = static_cast<int>(std::floor((width + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
  // At least 1, as callers divide by the result; at most the child count, so a short row is
  // centred by the cells it holds.
  return std::clamp(cols, 1, n);
}

int GridLayoutGroup::Rows() const {
  int n = ActiveChildren();
  int cols = Columns();
  return n == 0 ? 0 : (n + cols - 1) / cols;
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int cols = Columns(), rows = Rows();
  // Gaps lie only between cells; with no children the height is just the padding.
  return {paddingLeft + paddingRight + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
          paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Apply() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (fitHeight) {
    Vec2 s = rt->size();
    rt->SetSize({s.x, PreferredSize().y});
  }
  int cols = Columns();
  Vec2 size = rt->size();
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  // Negative when the columns are wider than the rect; centring then lets them overhang both sides
  // equally.
  float spare = size.x - paddingLeft - paddingRight - blockW;
  float startX = paddingLeft + (centerHorizontally ? spare * 0.5f : 0);
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  int i = 0;
  for (Transform* c : transform().children()) {
    if (!c->gameObject().activeSelf()) continue;
    auto* crt = c->gameObject().GetComponent<RectTransform>();
    if (!crt) continue;
    // With 3 columns, child 3 gets column 0 of row 1, mirrored to column 2 when starting from the
    // right.
    int col = i % cols, row = i / cols;
    ++i;
    if (fromRight) col = cols - 1 - col;
    // Cell position from the rect's top-left (or bottom-left), in parent units.
    float x = startX + col * (cellSize.x + spacing.x);
    float y = (fromBottom ? paddingBottom : paddingTop) + row * (cellSize.y + spacing.y);
    // Both anchors share one point, so sizeDelta is the child's full size whatever the parent
    // measures.
    crt->anchorMin = crt->anchorMax = {0, fromBottom ? 0.0f : 1.0f};
    crt->sizeDelta = cellSize;
    // anchoredPosition places the pivot, not the corner: a cell 100 high starting 10 below the
    // top, with pivot 0.5, gets y = -(10 + 50) = -60.
    float px = x + cellSize.x * crt->pivot.x;
    crt->anchoredPosition = fromBottom ? Vec2{px, y + cellSize.y * crt->pivot.y}
                                       : Vec2{px, -(y + cellSize.y * (1 - crt->pivot.y))};
  }
}

}  // namespace pim
