// Trimming, fit and contact rules, occupancy and extents of the triangle grid.
#include "rules/tri_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/random.h"

namespace pim {
namespace {

// Exercises the triangle grid on small boards whose answers can be worked out by hand. Boards come
// from LoadCells with given colours or from Storage as an empty grid; BlockIn and BlockOut then
// change which cells are occupied, and the fit, search, completion and extent queries are compared
// with the expected result. A cell whose row and column add up to an even number points up, the
// others down, and the contact rules depend on this.
PieceShape Cells(std::vector<int> rows, std::vector<int> cols, int color = 1) {
  return PieceShape::FromCells(rows, cols, color);
}

// A single cell, used both as probe and as occupier. It takes the direction of the cell it lands
// on, so at 1, 2 it stands for a down cell.
const PieceShape kUp = Cells({0}, {0});

TriGrid Storage(int h, int w) {
  TriGrid g;
  g.SetBoardSize(h, w);
  g.ResetFillMap();
  return g;
}

// The format trims only trailing rows and columns; the rows and columns a board's cells span are counted
// from the first that holds one.
TEST(TriGridTest, LoadCellsTrimsOnlyTrailingEmptyRowsAndColumns) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> board;
    int usedWidth, usedHeight;
    int occupiedCols, occupiedRows;
  };
  // Zero is a missing cell and -1 an obstacle, which counts as content and stops the trimming. In
  // the second case the width stays 3 because the empty column is the first, while the span counts
  // only 2.
  const Case cases[] = {
      {"last row and column empty", 4, 3, {1, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0}, 3, 2, 3, 2},
      {"first row and column empty", 3, 3, {0, 0, 0, 0, 1, 1, 0, 1, 1}, 3, 3, 2, 2},
      {"obstacle in the last row", 2, 3, {1, 1, 0, 0, -1, 0}, 2, 3, 2, 3},
      {"obstacle in the last column", 3, 1, {1, 0, -1}, 3, 1, 3, 1},
      {"nothing at all", 2, 2, {0, 0, 0, 0}, 0, 0, 0, 0},
      {"extra cells are ignored", 2, 1, {1, 1, 5, 5}, 2, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriGrid g;
    EXPECT_TRUE(g.LoadCells(c.width, c.height, c.board));
    EXPECT_EQ(g.m_Width, c.usedWidth);
    EXPECT_EQ(g.m_Height, c.usedHeight);
    EXPECT_EQ(g.OccupiedSpan().cols(), c.occupiedCols);
    EXPECT_EQ(g.OccupiedSpan().rows(), c.occupiedRows);
  }
}

TEST(TriGridTest, LoadCellsRefusesTooFewCellsOrAbsurdSizes) {
  struct Case {
    int width, height;
    std::size_t cells;
  };
  for (Case c : {Case{3, 2, 5}, Case{-1, 2, 4}, Case{65, 1, 65}}) {
    CaptureLogSink log;
    TriGrid g;
    EXPECT_FALSE(g.LoadCells(c.width, c.height, std::vector<int>(c.cells, 1)));
    EXPECT_EQ(g.m_Width, 0);
    EXPECT_EQ(g.m_Height, 0);
    EXPECT_TRUE(log.ContainsError("Cannot build a board of"));
  }
}

TEST(TriGridTest, IsFitNeedsFreePlayableCellsInsideTheGrid) {
  // 1  1  1  0
  // 1 -1  1  1
  TriGrid g;
  g.LoadCells(4, 2, {1, 1, 1, 0, 1, -1, 1, 1});
  g.BlockIn(kUp, 1, 2);
  const PieceShape pair = Cells({0, 0}, {0, 1});
  struct Case {
    const char* what;
    int row, col;
    bool fits;
  };
  const Case cases[] = {
      {"free playable cells", 0, 0, true},   {"onto a missing cell", 0, 2, false},
      {"onto an obstacle", 1, 0, false},     {"onto an occupied cell", 1, 2, false},
      {"past the right edge", 1, 3, false},  {"above the top", -1, 0, false},
      {"below the bottom", 2, 0, false},     {"left of the grid", 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.IsFit(pair, c.row, c.col), c.fits);
  }
}

TEST(TriGridTest, IsFitNoAdjactentRejectsEveryTouchingCell) {
  struct Case {
    const char* what;
    int row, col;    // the one-cell piece
    int occR, occC;  // an occupied cell
    bool fits;
  };
  // Which row holds the far contacts depends on the cell's direction: for the down cell at 1, 2 an
  // occupied 0, 4 is a contact and 2, 4 is not.
  const Case cases[] = {
      {"corner two columns away in the row", 1, 4, 1, 2, false},
      {"diagonally below an up cell, two columns away", 0, 2, 1, 4, false},
      {"diagonally below an up cell, other side", 0, 2, 1, 0, false},
      {"three columns away in the row", 1, 4, 1, 1, true},
      {"three columns away below an up cell", 0, 2, 1, 5, true},
      {"diagonally above a down cell, two columns away", 1, 2, 0, 4, false},
      {"below a down cell, two columns away", 1, 2, 2, 4, true},
      {"directly below an up cell", 0, 2, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriGrid g = Storage(3, 10);
    g.BlockIn(kUp, c.occR, c.occC);
    EXPECT_EQ(g.IsFitNoAdjactent(kUp, c.row, c.col), c.fits);
  }
}

TEST(TriGridTest, FindFirstBoardPosToFitPacksFromTheBottomLeft) {
  const PieceShape tall = Cells({0, 1}, {0, 0});  // up cell over the down cell below it
  struct Case {
    int height;
    const PieceShape* shape;
    int row, col;
  };
  // Anchors need an even sum of row and column: with four rows the bottom row is 3, so column 0 is
  // passed over and the first place is 3, 1.
  for (Case c : {Case{9, &kUp, 8, 0}, Case{4, &kUp, 3, 1}, Case{9, &tall, 7, 1}}) {
    TriGrid g = Storage(c.height, 10);
    int r = -1, col = -1;
    ASSERT_TRUE(g.FindFirstBoardPosToFit(*c.shape, r, col));
    EXPECT_EQ(r, c.row);
    EXPECT_EQ(col, c.col);
  }

  TriGrid g = Storage(9, 10);
  int r = 0, c = 0;
  ASSERT_TRUE(g.FindFirstBoardPosToFit(kUp, r, c));
  g.BlockIn(kUp, r, c);
  ASSERT_TRUE(g.FindFirstBoardPosToFit(kUp, r, c));
  EXPECT_EQ(r, 8);
  EXPECT_EQ(c, 4) << "the second piece keeps a free cell at every corner";

  int keptR = 42, keptC = 43;
  // Three rows cannot fit in two; a failed search must leave both outputs as the caller set them.
  EXPECT_FALSE(Storage(2, 10).FindFirstBoardPosToFit(Cells({0, 1, 2}, {0, 0, 1}), keptR, keptC));
  EXPECT_EQ(keptR, 42);
  EXPECT_EQ(keptC, 43);
}

TEST(TriGridTest, IsBoardFulfilledIgnoresObstaclesAndMissingCells) {
  TriGrid g;
  g.LoadCells(3, 2, {2, 2, -1, 0, 2, 2});
  EXPECT_FALSE(g.IsBoardFulfilled());
  g.BlockIn(Cells({0, 0}, {0, 1}), 0, 0);
  EXPECT_FALSE(g.IsBoardFulfilled());
  // These pieces have colour 1 and the cells colour 2: only occupancy counts here, not a match of
  // colours.
  g.BlockIn(Cells({0, 0}, {0, 1}), 1, 1);
  EXPECT_TRUE(g.IsBoardFulfilled());

  TriGrid none;
  none.LoadCells(2, 1, {-1, -1});
  EXPECT_TRUE(none.IsBoardFulfilled());
}

TEST(TriGridTest, BlockOutUndoesBlockInAndCellsOutsideAreSkipped) {
  TriGrid g = Storage(3, 4);
  const PieceShape piece = Cells({0, 0, 1, 1}, {0, 1, 1, 2});
  // BlockIn marks the cells inside without asking whether the whole piece fits; those at 3, 3 and
  // 3, 4 are skipped.
  g.BlockIn(piece, 2, 2);  // half of it hangs below the grid
  EXPECT_TRUE(g.m_Flag.at(2, 2));
  EXPECT_TRUE(g.m_Flag.at(2, 3));
  g.BlockOut(piece, 2, 2);
  g.BlockIn(piece, -1, -1);
  g.BlockOut(piece, -1, -1);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(g.m_Flag.at(r, c)) << r << "," << c;
}

// The contact-free test keeps counts as pieces come and go; it must agree with looking at the twelve
// touching cells directly, whatever the history of placements.
TEST(TriGridTest, ContactFreeTestFollowsPlacementsAndRemovals) {
  auto touchesOccupied = [](const TriGrid& g, int a, int b) {
    // The last two offsets lie below an up cell and above a down one; the other ten are the same
    // for both.
    const int s = (a + b) % 2 == 0 ? 1 : -1;
    const int offsets[12][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 1},
                                {0, 2},   {1, -1}, {1, 0},  {1, 1},  {s, -2}, {s, 2}};
    for (const auto& o : offsets) {
      int r = a + o[0], c = b + o[1];
      if (g.InUse(r, c) && g.m_Flag.at(r, c)) return true;
    }
    return false;
  };
  TriGrid g = Storage(6, 12);
  const PieceShape pieces[] = {Cells({0, 0, 1}, {0, 1, 1}), Cells({0, 1, 1, 1}, {1, 0, 1, 2}), kUp};
  Rng rng(5);
  std::vector<std::tuple<int, int, int>> placed;
  for (int step = 0; step < 200; ++step) {
    if (!placed.empty() && rng.Chance(40)) {
      // Copied rather than bound by reference, because the erase below removes this very entry.
      // IsFit refuses overlaps, so no two entries are equal and just one goes.
      auto [p, r, c] = placed[static_cast<std::size_t>(rng.Range(0, static_cast<int>(placed.size())))];
      g.BlockOut(pieces[p], r, c);
      std::erase(placed, std::make_tuple(p, r, c));
    } else {
      int p = rng.Range(0, 3), r = rng.Range(-1, 6), c = rng.Range(-1, 12);
      // IsFit allows touching pieces, so a cell can have several occupied neighbours, and taking
      // one away must not free it. Odd sums are skipped because they would turn the piece's up
      // cells into down cells.
      if ((r + c) % 2 != 0 || !g.IsFit(pieces[p], r, c)) continue;
      g.BlockIn(pieces[p], r, c);
      placed.emplace_back(p, r, c);
    }
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 12; ++c) {
        bool expected = g.m_Map.at(r, c) >= 1 && !g.m_Flag.at(r, c) && !touchesOccupied(g, r, c);
        ASSERT_EQ(g.IsFitNoAdjactent(kUp, r, c), expected) << "step " << step << " at " << r << "," << c;
      }
    }
  }
}

TEST(TriGridTest, ExtentsAndFreeMargins) {
  TriGrid g = Storage(9, 10);
  EXPECT_EQ(g.GetNeededHeight(), 0);
  EXPECT_EQ(g.GetNeededWidth(), 0);
  EXPECT_EQ(g.FreeMargins(), (TriGrid::Margins{10, 10, 9}));

  g.BlockIn(Cells({0, 0, 0}, {0, 1, 2}), 8, 2);  // columns 2 … 4 of the bottom row
  g.BlockIn(Cells({0, 1}, {0, 0}), 5, 5);        // columns 5 of rows 5 and 6
  // Rows 5 to 8 are needed, with the empty row 7 counted; columns 2 to 5 leave 2 free on the left
  // and 4 on the right.
  EXPECT_EQ(g.GetNeededHeight(), 4);
  EXPECT_EQ(g.GetNeededWidth(), 4);
  EXPECT_EQ(g.FreeMargins(), (TriGrid::Margins{2, 4, 5}));
}

TEST(TriGridTest, IsShapeOnRightPositionComparesColours) {
  TriGrid g;
  g.LoadCells(4, 2, {3, 3, 1, 1, 3, 3, 1, 1});
  const PieceShape three = Cells({0, 0, 1}, {0, 1, 0}, 3);
  EXPECT_TRUE(g.IsShapeOnRightPosition(three, 0, 0));
  EXPECT_FALSE(g.IsShapeOnRightPosition(three, 0, 2));
  // The cells at 1, 0 and 1, 1 match in colour; the third would be at 2, 0, below the grid, and
  // that alone refuses the place.
  EXPECT_FALSE(g.IsShapeOnRightPosition(three, 1, 0)) << "partly outside the grid";
}

}  // namespace
}  // namespace pim
