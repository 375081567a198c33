// Fit, marking and extent rules of the triangle grid.
#include "rules/tri_grid.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace pim {
namespace {

// Keeps a triangle grid as parallel arrays: what each cell is, whether a piece covers it, and how
// many covered cells touch it. SetBoardSize or LoadCells must come first; after SetBoardSize every
// cell is 0, so nothing fits until ResetFillMap makes the cells playable. BlockIn and BlockOut
// pass through Mark to SetFlag, which changes a flag and its neighbours' counts together. The
// contact-free search reads those counts, and the extent methods read the flags.
struct Offset {
  int dr, dc;
};

// Cells sharing at least a corner with a cell, apart from the two that depend on its orientation.
constexpr Offset kTouching[10] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1},
                                  {0, 1},   {0, 2},  {1, -1}, {1, 0},  {1, 1}};

}  // namespace

void TriGrid::SetBoardSize(int h, int w) {
  m_Map.Reset(h, w, 0);
  m_Flag.Reset(h, w, false);
  m_Touching.Reset(h, w, 0);
  m_Height = m_Map.rows();
  m_Width = m_Map.cols();
}

bool TriGrid::LoadCells(int width, int height, const std::vector<int>& board) {
  // The sign tests come first, so the casts never turn a negative side into a huge one. Surplus
  // cells are accepted and ignored.
  bool sane = width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
              board.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!sane) {
    Log::Error("Cannot build a board of " + std::to_string(width) + " x " + std::to_string(height) +
               " from " + std::to_string(board.size()) + " cells");
    width = height = 0;
  }
  m_Map.Reset(height, width, 0);
  m_Flag.Reset(height, width, false);
  m_Touching.Reset(height, width, 0);
  m_Width = width;
  m_Height = height;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) m_Map.at(r, c) = board[static_cast<std::size_t>(r * width + c)];

  // Trimming lowers only m_Height and m_Width; the arrays keep their size. Obstacles are nonzero,
  // so they hold a row or column in place.
  auto rowEmpty = [&](int r) {
    for (int c = 0; c < m_Width; ++c)
      if (m_Map.at(r, c) != 0) return false;
    return true;
  };
  while (m_Height > 0 && rowEmpty(m_Height - 1)) --m_Height;
  // On a board of zeros the height is already 0 here, so each column counts as empty and the width
  // falls to 0 too.
  auto columnEmpty = [&](int c) {
    for (int r = 0; r < m_Height; ++r)
      if (m_Map.at(r, c) != 0) return false;
    return true;
  };
  while (m_Width > 0 && columnEmpty(m_Width - 1)) --m_Width;
  return sane;
}

TriGrid::Span TriGrid::OccupiedSpan() const {
  // The firsts start past the end and the lasts at -1, so any cell replaces them. With no cell,
  // lastRow stays -1 and the default span is returned, whose rows() and cols() are 0.
  Span span{m_Height, -1, m_Width, -1};
  for (int r = 0; r < m_Height; ++r)
    for (int c = 0; c < m_Width; ++c)
      if (m_Map.at(r, c) != 0) {
        span.firstRow = std::min(span.firstRow, r);
        span.lastRow = std::max(span.lastRow, r);
        span.firstCol = std::min(span.firstCol, c);
        span.lastCol = std::max(span.lastCol, c);
      }
  return span.lastRow < 0 ? Span{} : span;
}

void TriGrid::SetTileColor(int row, int col, int color) {
  if (m_Map.Contains(row, col)) m_Map.at(row, col) = color;
}

void TriGrid::RemoveTileColor(int row, int col) { SetTileColor(row, col, 0); }

bool TriGrid::IsFit(const PieceShape& shape, int row, int col) const {
  for (int i = 0; i < shape.m_Height; ++i)
    for (int j = 0; j < shape.m_Width; ++j)
      if (shape.At(i, j) > 0 && !CellFree(row + i, col + j)) return false;
  return true;
}

bool TriGrid::IsFitNoAdjactent(const PieceShape& shape, int row, int col) const {
  for (int i = 0; i < shape.m_Height; ++i) {
    for (int j = 0; j < shape.m_Width; ++j) {
      if (shape.At(i, j) <= 0) continue;
      int a = row + i, b = col + j;
      // CellFree also checks the bounds, so it must run before m_Touching is read. A shape already
      // marked here fails; take it out with BlockOut before testing it again.
      if (!CellFree(a, b) || m_Touching.at(a, b) != 0) return false;
    }
  }
  return true;
}

void TriGrid::SetFlag(int a, int b, bool value) {
  // Without this return, marking a covered cell again would count it twice in its neighbours, and
  // one unmarking would leave them blocked.
  if (m_Flag.at(a, b) == value) return;
  m_Flag.at(a, b) = value;
  // Touching is symmetric: the cells this one touches are the cells that touch it.
  auto touch = [&](int r, int c) {
    if (InUse(r, c)) m_Touching.at(r, c) = static_cast<std::uint8_t>(m_Touching.at(r, c) + (value ? 1 : -1));
  };
  for (const Offset& o : kTouching) touch(a + o.dr, b + o.dc);
  // An up cell touches five cells of the row below, a down cell five of the row above.
  int s = (a + b) % 2 == 0 ? 1 : -1;
  touch(a + s, b - 2);
  touch(a + s, b + 2);
}

void TriGrid::Mark(const PieceShape& shape, int row, int col, bool value) {
  for (int i = 0; i < shape.m_Height; ++i)
    for (int j = 0; j < shape.m_Width; ++j)
      if (shape.At(i, j) > 0 && InUse(row + i, col + j)) SetFlag(row + i, col + j, value);
}

void TriGrid::BlockIn(const PieceShape& shape, int row, int col) { Mark(shape, row, col, true); }

// Flags do not record which piece set them, so pass the same shape and position as to BlockIn;
// another place could free a neighbour's cells.
void TriGrid::BlockOut(const PieceShape& shape, int row, int col) { Mark(shape, row, col, false); }

bool TriGrid::IsBoardFulfilled() const {
  // Obstacles and gaps are skipped, so a grid without playable cells counts as fulfilled.
  for (int r = 0; r < m_Height; ++r)
    for (int c = 0; c < m_Width; ++c)
      if (m_Map.at(r, c) > 0 && !m_Flag.at(r, c)) return false;
  return true;
}

bool TriGrid::FindFirstBoardPosToFit(const PieceShape& shape, int& r, int& c) const {
  for (int n = m_Height - 1; n >= 0; --n) {
    // n is the row of the shape's bottom edge. For a shape two rows high on nine rows, n = 8 gives
    // top = 7, so columns 1, 3, 5 and so on are tried. A negative top is harmless, as CellFree
    // refuses cells above the grid.
    int top = n - shape.m_Height + 1;
    for (int col = 0; col < m_Width; ++col) {
      if ((top + col) % 2 != 0) continue;  // local (0, 0) must land on an up cell
      if (IsFitNoAdjactent(shape, top, col)) {
        r = top;
        c = col;
        return true;
      }
    }
  }
  return false;
}

void TriGrid::ResetFillMap() {
  for (int r = 0; r < m_Height; ++r) {
    for (int c = 0; c < m_Width; ++c) {
      // Overwrites colours and obstacles alike, turning the whole area in use into plain storage
      // cells.
      m_Map.at(r, c) = 1;
      m_Flag.at(r, c) = false;
      m_Touching.at(r, c) = 0;
    }
  }
}

void TriGrid::ClearFlags() {
  for (int r = 0; r < m_Flag.rows(); ++r) {
    for (int c = 0; c < m_Flag.cols(); ++c) {
      m_Flag.at(r, c) = false;
      // Counts must go with the flags, or free cells would still be refused as touching a piece.
      m_Touching.at(r, c) = 0;
    }
  }
}

bool TriGrid::RowOccupied(int r) const {
  for (int c = 0; c < m_Width; ++c)
    if (m_Flag.at(r, c)) return true;
  return false;
}

bool TriGrid::ColumnOccupied(int c) const {
  for (int r = 0; r < m_Height; ++r)
    if (m_Flag.at(r, c)) return true;
  return false;
}

int TriGrid::GetNeededHeight() const {
  // Measured from the bottom edge, where packing starts: on nine rows, a topmost covered row 6
  // needs 3, even if a row below it is empty.
  for (int r = 0; r < m_Height; ++r)
    if (RowOccupied(r)) return m_Height - r;
  return 0;
}

int TriGrid::GetNeededWidth() const {
  // Gaps between pieces count: covered columns 2 and 7 alone give 7 - 2 + 1 = 6.
  int max = 0, min = m_Width - 1;
  bool any = false;
  for (int c = 0; c < m_Width; ++c) {
    if (!ColumnOccupied(c)) continue;
    any = true;
    max = std::max(max, c);
    min = std::min(min, c);
  }
  // Nothing placed has no width; max − min + 1 would go negative and break the cell size.
  return any ? max - min + 1 : 0;
}

TriGrid::Margins TriGrid::FreeMargins() const {
  Margins m;
  // Once a piece is placed, left + GetNeededWidth() + right equals m_Width, and top +
  // GetNeededHeight() equals m_Height.
  for (int c = m_Width - 1; c >= 0 && !ColumnOccupied(c); --c) ++m.right;
  for (int c = 0; c < m_Width && !ColumnOccupied(c); ++c) ++m.left;
  for (int r = 0; r < m_Height && !RowOccupied(r); ++r) ++m.top;
  return m;
}

bool TriGrid::IsShapeOnRightPosition(const PieceShape& shape, int row, int col) const {
  for (int i = 0; i < shape.m_Height; ++i) {
    for (int j = 0; j < shape.m_Width; ++j) {
      int v = shape.At(i, j);
      if (v <= 0) continue;
      // Compares with m_Map and not m_Flag, so the answer is the same whether or not the shape is
      // marked.
      if (!InUse(row + i, col + j) || m_Map.at(row + i, col + j) != v) return false;
    }
  }
  return true;
}

}  // namespace pim
