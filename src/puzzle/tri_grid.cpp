// Fit, marking, extent and geometry rules of the triangle grid.
#include "puzzle/tri_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/io/log.h"

namespace pim {
namespace {

// Keeps a board's cells, the cells covered by pieces, and for each cell a count of covered corner
// neighbours, and converts between cells and positions. SetBoardSize and LoadCells size the three
// arrays together. BlockIn and BlockOut pass through Mark to SetFlag, which changes a flag and its
// neighbours' counts as one step, so that IsFitNoAdjactent can rely on the counts. Positions are
// measured from m_TopLeftPos, which has to be recalculated after the cell size or the grid's
// dimensions change.
struct Offset {
  int dr, dc;
};

// Cells sharing at least a corner with a cell, apart from the two that depend on its orientation.
constexpr Offset kTouching[10] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1},
                                  {0, 1},   {0, 2},  {1, -1}, {1, 0},  {1, 1}};

}  // namespace

int RoundHalfToEven(float v) {
  const float lower = std::floor(v);
  const float rest = v - lower;
  const int n = static_cast<int>(lower);
  if (rest > 0.5f) return n + 1;
  if (rest < 0.5f) return n;
  // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Since floor rounds
  // down, -2.5 arrives as n = -3 and gives -2.
  return n % 2 == 0 ? n : n + 1;
}

void TriGrid::SetBoardSize(int h, int w, float tileW) {
  m_Map.Reset(h, w, 0);
  m_Flag.Reset(h, w, false);
  m_Touching.Reset(h, w, 0);
  m_Height = m_Map.rows();
  m_Width = m_Map.cols();
  SetTileSize(tileW);
}

void TriGrid::SetTileSize(float tileW) {
  m_TileW = tileW;
  m_TileH = TileHeightFor(tileW);
}

bool TriGrid::LoadCells(int width, int height, const std::vector<int>& board) {
  // The sides are checked before the product, so a negative side is never cast to an unsigned
  // size.
  bool sane = width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
              board.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!sane) {
    Log::Error("Cannot build a board of " + std::to_string(width) + " x " + std::to_string(height) +
               " from " + std::to_string(board.size()) + " cells");
    // With both sides zeroed, the rest of the function runs unchanged and builds an empty grid.
    width = height = 0;
  }
  m_Map.Reset(height, width, 0);
  m_Flag.Reset(height, width, false);
  m_Touching.Reset(height, width, 0);
  m_Width = width;
  m_Height = height;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) m_Map.at(r, c) = board[static_cast<std::size_t>(r * width + c)];

  // An obstacle counts as content here, since only 0 is empty. Trimming lowers m_Height and
  // m_Width but moves no cell, so the remaining cells keep their indices and their up or down
  // parity.
  auto rowEmpty = [&](int r) {
    for (int c = 0; c < m_Width; ++c)
      if (m_Map.at(r, c) != 0) return false;
    return true;
  };
  while (m_Height > 0 && rowEmpty(m_Height - 1)) --m_Height;
  auto columnEmpty = [&](int c) {
    for (int r = 0; r < m_Height; ++r)
      if (m_Map.at(r, c) != 0) return false;
    return true;
  };
  while (m_Width > 0 && columnEmpty(m_Width - 1)) --m_Width;
  return sane;
}

namespace {

// First and last row and column of the cells the grid holds, or false when it holds none.
bool Occupied(const Grid2D<int>& map, int height, int width, int& r0, int& r1, int& c0, int& c1) {
  r0 = height;
  c0 = width;
  // Stays at -1 when no cell is found, which is what the return value tests.
  r1 = c1 = -1;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (map.at(r, c) != 0) {
        r0 = std::min(r0, r);
        r1 = std::max(r1, r);
        c0 = std::min(c0, c);
        c1 = std::max(c1, c);
      }
  return r1 >= 0;
}

}  // namespace

int TriGrid::OccupiedRows() const {
  int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
  return Occupied(m_Map, m_Height, m_Width, r0, r1, c0, c1) ? r1 - r0 + 1 : 0;
}

int TriGrid::OccupiedCols() const {
  int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
  return Occupied(m_Map, m_Height, m_Width, r0, r1, c0, c1) ? c1 - c0 + 1 : 0;
}

// With 7 columns in use and cells in columns 2 to 6, x is 0.25 * (8 - 10) = -0.5 cell widths: the
// cells' middle lies at 2.5 widths and the grid's at 2.
Vec3 TriGrid::OccupiedCentreOffset() const {
  int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
  if (!Occupied(m_Map, m_Height, m_Width, r0, r1, c0, c1)) return {};
  // Columns c0 … c1 span from c0 to c1 + 2 half cells; rows r0 … r1 from r0 to r1 + 1 rows down.
  return {m_TileW * 0.25f * static_cast<float>((m_Width + 1) - (c0 + c1 + 2)),
          m_TileH * 0.5f * static_cast<float>((r0 + r1 + 1) - m_Height), 0};
}

void TriGrid::SetCenterPos(Vec3 p) {
  m_CenterPos = p;
  CalculateTopLeftPos();
}

// Neighbouring columns overlap by half a cell, so n columns span (n + 1) / 2 cell widths: 5
// columns are 3 wide and the corner lies 1.5 to the left of the centre. World y grows upwards, so
// the corner lies half the height above it.
void TriGrid::CalculateTopLeftPos() {
  m_TopLeftPos = m_CenterPos - Vec3{m_TileW * (m_Width + 1) * 0.5f * 0.5f, -m_Height * m_TileH * 0.5f, 0};
}

// Here x is the row and y the column: row 1, column 2 has its centre 1.5 cell widths right of and
// 1.5 cell heights below the top-left corner.
Vec3 TriGrid::GetTilePositionFromBoardPosition(int x, int y, float forceZ) const {
  return m_TopLeftPos + Vec3{m_TileW * 0.5f + m_TileW * y * 0.5f, -(m_TileH * 0.5f + m_TileH * x), forceZ};
}

// With a cell width of 1, a corner 1.2 to the right and 0.9 rows down gives row 1; its up cells
// start half a width in, so (1.2 - 0.5) rounds to 1 and the column is 1 + 2 = 3. The result is not
// clamped and may lie outside the grid, where the fit tests refuse it.
GridPos TriGrid::NearestGridPosition(Vec3 corner) const {
  const int row = RoundHalfToEven(-(corner.y - m_TopLeftPos.y) / m_TileH);
  // The absolute value is needed because a negative odd row leaves a remainder of -1.
  const bool oddRow = std::abs(row) % 2 == 1;
  const float a = oddRow ? m_TileW * 0.5f : 0.0f;
  const int b = RoundHalfToEven((corner.x - m_TopLeftPos.x - a) / m_TileW);
  return {row, (oddRow ? 1 : 0) + 2 * b};
}

Vec3 TriGrid::CornerOf(GridPos pos) const {
  return m_TopLeftPos + Vec3{m_TileW * 0.5f * static_cast<float>(pos.col), -m_TileH * static_cast<float>(pos.row), 0};
}

// Changes the map alone: a covered cell stays covered, and the touching counts stay as they were.
void TriGrid::SetTileColor(int row, int col, int color) {
  if (m_Map.Contains(row, col)) m_Map.at(row, col) = color;
}

void TriGrid::RemoveTileColor(int row, int col) { SetTileColor(row, col, 0); }

// Empty cells of the shape are skipped, so its box may hang over the edge or over other pieces as
// long as its filled cells land on free ones.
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
      // CellFree also checks the bounds, so it must come before the count is read.
      if (!CellFree(a, b) || m_Touching.at(a, b) != 0) return false;
    }
  }
  return true;
}

void TriGrid::SetFlag(int a, int b, bool value) {
  // A repeated mark must stop here, or the neighbours would be counted twice.
  if (m_Flag.at(a, b) == value) return;
  m_Flag.at(a, b) = value;
  // Touching is symmetric: the cells this one touches are the cells that touch it.
  auto touch = [&](int r, int c) {
    if (InUse(r, c)) m_Touching.at(r, c) = static_cast<std::uint8_t>(m_Touching.at(r, c) + (value ? 1 : -1));
  };
  for (const Offset& o : kTouching) touch(a + o.dr, b + o.dc);
  // An up cell touches five cells of the row below, a down cell five of the row above.
  int s = (a + b) % 2 == 0 ? 1 : -1;
  // For the up cell (2, 2) these are (3, 0) and (3, 4), which with the table's three cells in that
  // row complete columns 0 to 4.
  touch(a + s, b - 2);
  touch(a + s, b + 2);
}

// Does not test the fit. Unmarking frees whatever the shape covers at that position, so BlockOut
// needs the same shape and place that BlockIn was given.
void TriGrid::Mark(const PieceShape& shape, int row, int col, bool value) {
  for (int i = 0; i < shape.m_Height; ++i)
    for (int j = 0; j < shape.m_Width; ++j)
      if (shape.At(i, j) > 0 && InUse(row + i, col + j)) SetFlag(row + i, col + j, value);
}

void TriGrid::BlockIn(const PieceShape& shape, int row, int col) { Mark(shape, row, col, true); }

void TriGrid::BlockOut(const PieceShape& shape, int row, int col) { Mark(shape, row, col, false); }

// Obstacles and missing cells need no cover, so a grid without playable cells counts as fulfilled.
bool TriGrid::IsBoardFulfilled() const {
  for (int r = 0; r < m_Height; ++r)
    for (int c = 0; c < m_Width; ++c)
      if (m_Map.at(r, c) > 0 && !m_Flag.at(r, c)) return false;
  return true;
}

bool TriGrid::FindFirstBoardPosToFit(const PieceShape& shape, int& r, int& c) const {
  for (int n = m_Height - 1; n >= 0; --n) {
    // n is the row for the shape's bottom: with 8 rows, a shape 2 high is first tried at top = 6.
    // For a tall shape top can go negative, and the fit test then refuses filled cells above the
    // grid.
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

// Turns each cell in use into a playable one of value 1, replacing colours, obstacles and gaps
// alike.
void TriGrid::ResetFillMap() {
  for (int r = 0; r < m_Height; ++r) {
    for (int c = 0; c < m_Width; ++c) {
      m_Map.at(r, c) = 1;
      m_Flag.at(r, c) = false;
      m_Touching.at(r, c) = 0;
    }
  }
}

// Covers the whole arrays, including rows and columns that trimming took out of use.
void TriGrid::ClearFlags() {
  for (int r = 0; r < m_Flag.rows(); ++r) {
    for (int c = 0; c < m_Flag.cols(); ++c) {
      m_Flag.at(r, c) = false;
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

// Counts from the highest covered row down to the grid's bottom, including empty rows beneath the
// pieces: with 10 rows and the highest covered row 6, the result is 4.
int TriGrid::GetNeededHeight() const {
  for (int r = 0; r < m_Height; ++r)
    if (RowOccupied(r)) return m_Height - r;
  return 0;
}

// Counts columns, not cell widths: covered columns 2 to 6 give 5, and uncovered columns between
// them are included.
int TriGrid::GetNeededWidth() const {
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

// Half the difference between the free margins centres the pieces: 3 free columns on the right and
// 1 on the left give (1.5 - 0.5) / 2 = 0.5 cell widths to the right. Vertically only the free rows
// at the top count, so 2 of them give one cell height upwards.
void TriGrid::CalculateOffsetToCenter() {
  float x = 0;
  for (int c = m_Width - 1; c >= 0 && !ColumnOccupied(c); --c) x += m_TileW * 0.5f;
  for (int c = 0; c < m_Width && !ColumnOccupied(c); ++c) x -= m_TileW * 0.5f;
  float y = 0;
  for (int r = 0; r < m_Height && !RowOccupied(r); ++r) y += m_TileH;
  OffsetToCenterlize = Vec3{x * 0.5f, y * 0.5f, 0};
}

bool TriGrid::IsShapeOnRightPosition(const PieceShape& shape, int row, int col) const {
  for (int i = 0; i < shape.m_Height; ++i) {
    for (int j = 0; j < shape.m_Width; ++j) {
      int v = shape.At(i, j);
      if (v <= 0) continue;
      // The bounds test comes first to protect the map lookup. Flags are not consulted, so the
      // answer is the same whether or not the piece has been marked.
      if (!InUse(row + i, col + j) || m_Map.at(row + i, col + j) != v) return false;
    }
  }
  return true;
}

}  // namespace pim
