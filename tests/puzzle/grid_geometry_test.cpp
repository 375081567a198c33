// Where a grid sits in the world: cell points, the nearest grid position to a corner, centring, and where a
// dropped piece lands.
#include "puzzle/grid_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/random.h"
#include "rules/play_state.h"

namespace pim {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Cells of width 1 around the origin, for a grid of width × height cells.
GridGeometry AroundOrigin(int width, int height) {
  GridGeometry g;
  g.SetTileSize(1.0f);
  g.m_CenterPos = {0, 0, 0};
  g.PlaceTopLeft(width, height);
  return g;
}

TEST(GridGeometryTest, TopLeftAndCellReferencePoints) {
  const GridGeometry g = AroundOrigin(3, 2);
  ExpectNear(g.m_TopLeftPos, {-1, 0.8660254f, 0});
  ExpectNear(g.GetTilePositionFromBoardPosition(0, 0, 5), {-0.5f, 0.4330127f, 5});
  ExpectNear(g.GetTilePositionFromBoardPosition(1, 1, 5), {0, -0.4330127f, 5});
}

TEST(GridGeometryTest, RoundHalfToEvenSendsHalvesToTheEvenNeighbour) {
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2},
                                         {0.49f, 0}, {0.51f, 1}, {-2.6f, -3}, {3.0f, 3}};
  for (auto [v, expected] : cases) EXPECT_EQ(RoundHalfToEven(v), expected) << v;
}

// A corner is rounded to a row first; odd rows are offset by half a cell, so local (0, 0) stays an up cell.
TEST(GridGeometryTest, NearestGridPositionRoundsTheRowThenTheColumnOfThatRow) {
  const GridGeometry g = AroundOrigin(6, 2);  // a top-left corner of (−1.75, h): the halves below are exact
  const float w = g.m_TileW, h = g.m_TileH;
  struct Case {
    float dx, dy;  // corner offset from the grid's top-left, in cells and rows
    int row, col;
    float cornerX;  // in cells
  };
  const Case cases[] = {
      {1.4f, 0.3f, 0, 2, 1.0f},  {0.4f, 2.3f, 2, 0, 0.0f},   {1.1f, 1.2f, 1, 3, 1.5f},
      {0.3f, 0.8f, 1, 1, 0.5f},  {2.6f, -0.2f, 0, 6, 3.0f},  {-0.7f, 0.1f, 0, -2, -1.0f},
      {0.2f, -1.1f, -1, 1, 0.5f}, {0.5f, 0.0f, 0, 0, 0.0f},  {1.5f, 0.0f, 0, 4, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    const GridPos at = g.NearestGridPosition(g.m_TopLeftPos + Vec3{c.dx * w, -c.dy * h, 0});
    EXPECT_EQ(at, (GridPos{c.row, c.col}));
    ExpectNear(g.CornerOf(at), g.m_TopLeftPos + Vec3{c.cornerX * w, -c.row * h, 0});
  }
}

TEST(GridGeometryTest, CentringMovesByHalfTheFreeMargins) {
  GridGeometry g;
  g.SetTileSize(0.75f);
  // Right margin 4 columns, left margin 2, top margin 5 rows: half a cell per column, a row per row, halved.
  ExpectNear(g.OffsetToCenter({2, 4, 5}), {(4 - 2) * 0.75f * 0.5f * 0.5f, 5 * g.m_TileH * 0.5f, 0});
  ExpectNear(g.OffsetToCenter({}), {0, 0, 0});
}

TriGrid Cells(int width, int height, std::vector<int> cells) {
  TriGrid g;
  g.LoadCells(width, height, cells);
  return g;
}

// One up cell over a field of free cells, with obstacles on the grid positions a case blocks.
TEST(GridGeometryTest, ADropThatDoesNotFitTakesTheNearestFitWithinThreeQuartersOfACell) {
  struct Case {
    const char* what;
    float dx, dy;  // the corner, from the grid's top-left, in cells and rows
    std::vector<GridPos> blocked;
    GridPos at;
    bool fits;
  };
  const Case cases[] = {
      {"nearest fits", 1.5f, 0.45f, {}, {0, 4}, true},
      {"of two in reach the nearer", 1.5f, 0.45f, {{0, 4}}, {1, 3}, true},
      {"the farther when the nearer is blocked", 1.5f, 0.45f, {{0, 4}, {1, 3}}, {0, 2}, true},
      {"none left in reach", 1.5f, 0.45f, {{0, 4}, {1, 3}, {0, 2}}, {0, 4}, false},
      {"the next in the row", 1.45f, 0.0f, {{0, 2}}, {0, 4}, true},
      {"the next in the row, out of reach", 1.2f, 0.0f, {{0, 2}}, {0, 2}, false},
      {"off the board, nothing near", -3.0f, 0.0f, {}, {0, -6}, false},
  };
  const GridGeometry where = AroundOrigin(10, 3);
  const float w = where.m_TileW, h = where.m_TileH;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> cells(3 * 10, 1);
    for (GridPos b : c.blocked) cells[static_cast<std::size_t>(b.row * 10 + b.col)] = -1;
    cells[0] = 2;  // the piece
    PlayState s = PlayState::FromBoard(Cells(10, 3, cells));
    ASSERT_EQ(s.piece(0).color, 2);
    const PlaySnap snap = SnapFor(s, where, 0, where.m_TopLeftPos + Vec3{c.dx * w, -c.dy * h, 0});
    EXPECT_EQ(snap.at, c.at);
    EXPECT_EQ(snap.fits, c.fits);
  }
}

// Wherever a piece is let go, a snap that says it fits is a place the rules take, and one that does not is
// refused (a piece the state does not have among them).
TEST(GridGeometryTest, ASnapFitsExactlyWhereThePlayStateMayPlace) {
  PlayState s = PlayState::FromBoard(Cells(9, 4, {0, 1, 1, 1, 2, 2, 3, 3, 3, 0, 4, 4, -1, 2, 5, 5, 3, 0,
                                                  0, 6, 6, 7, 7, 5, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(s.pieceCount(), 8);
  const GridGeometry where = AroundOrigin(9, 4);
  Rng rng(7);
  int fits = 0;
  for (int step = 0; step < 2000; ++step) {
    const int i = rng.Range(-1, s.pieceCount() + 1);
    const Vec3 corner = where.m_TopLeftPos + Vec3{rng.Range(-1.0f, 5.0f), -rng.Range(-1.0f, 4.0f), 0};
    const PlaySnap snap = SnapFor(s, where, i, corner);
    ASSERT_EQ(snap.fits, s.CanPlace(i, snap.at)) << "step " << step;
    if (snap.fits) {
      ++fits;
      ASSERT_TRUE(s.Place(i, snap.at));
    } else if (rng.Chance(10)) {
      s.Restart();
    }
  }
  EXPECT_GT(fits, 20);
}

// Centred by its cells: the box of the cells it has lands on the centre, whatever rows and columns are empty.
TEST(GridGeometryTest, TheOffsetToTheMiddlePutsTheCellsABoardHasInTheMiddle) {
  const std::vector<std::vector<int>> boards = {
      {1, 1, 1, 1, 1, 1},          // 3 x 2, full
      {0, 1, 1, 0, 1, 1},          // first column empty
      {0, 0, 0, 1, 1, -1},         // first row empty, an obstacle at the end
      {0, 0, 0, 0, 1, 0, 0, 0, 0},  // one cell in the middle of 3 x 3
  };
  const int widths[] = {3, 3, 3, 3};
  for (std::size_t k = 0; k < boards.size(); ++k) {
    SCOPED_TRACE(k);
    TriGrid cells;
    ASSERT_TRUE(cells.LoadCells(widths[k], static_cast<int>(boards[k].size()) / widths[k], boards[k]));
    GridGeometry g;
    g.SetTileSize(1.2f);
    const Vec3 target{0.7f, -2.0f, 0};
    g.m_CenterPos = target + g.OffsetToMiddleOf(cells.OccupiedSpan(), cells.m_Width, cells.m_Height);
    g.PlaceTopLeft(cells.m_Width, cells.m_Height);
    // The triangles' own box: each cell's centre is that of its bounding box, half a cell wide each side.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int r = 0; r < cells.m_Height; ++r)
      for (int c = 0; c < cells.m_Width; ++c) {
        if (cells.m_Map.at(r, c) == 0) continue;
        const Vec3 p = g.GetTilePositionFromBoardPosition(r, c, 0);
        x0 = std::min(x0, p.x - g.m_TileW / 2);
        x1 = std::max(x1, p.x + g.m_TileW / 2);
        y0 = std::min(y0, p.y - g.m_TileH / 2);
        y1 = std::max(y1, p.y + g.m_TileH / 2);
      }
    EXPECT_NEAR((x0 + x1) / 2, target.x, 1e-4f);
    EXPECT_NEAR((y0 + y1) / 2, target.y, 1e-4f);
  }
}

}  // namespace
}  // namespace pim
