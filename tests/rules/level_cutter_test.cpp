// Cutting a board into edge-connected pieces with even-shifted local cells.
#include "rules/level_cutter.h"

#include <gtest/gtest.h>

#include <vector>

namespace pim {
namespace {

// Turns hand-written row-major cell lists into boards and checks how CutPieces splits them into
// one-colour pieces. The board is scanned row by row, and a piece takes its place in the result
// from the first of its cells met. Cells holding 0 or -1 yield no piece. Each piece's corner is
// rounded down to an even row and column, and its cells are stored relative to that corner.
TriGrid Board(int width, int height, std::vector<int> cells) {
  TriGrid g;
  g.LoadCells(width, height, cells);
  return g;
}

TEST(LevelCutterTest, SeparateRegionsOfOneColourAreSeparatePiecesInScanOrder) {
  TriGrid g = Board(5, 2, {3, 3, 1, 3, 3,  //
                           -1, 1, 1, 0, 2});
  std::vector<CutPiece> pieces = CutPieces(g);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].color, 3);
  EXPECT_EQ(pieces[1].color, 1);
  EXPECT_EQ(pieces[2].color, 3);
  EXPECT_EQ(pieces[3].color, 2);
  EXPECT_EQ(pieces[0].shape.CellCount(), 2);
  EXPECT_EQ(pieces[1].shape.CellCount(), 3);
  EXPECT_EQ(pieces[2].c0, 2) << "column 3 shifts down to the even column 2";
  EXPECT_EQ(pieces[2].cols, (std::vector<int>{1, 2}));
}

TEST(LevelCutterTest, OnlySharedEdgesConnect) {
  // (0,0) up shares its flat side with (1,0) below; (0,1) down shares none with (1,1).
  TriGrid g = Board(2, 2, {4, 5, 4, 5});
  std::vector<CutPiece> pieces = CutPieces(g);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].color, 4);
  EXPECT_EQ(pieces[0].shape.CellCount(), 2);
  EXPECT_EQ(pieces[1].color, 5);
  EXPECT_EQ(pieces[2].color, 5);
}

TEST(LevelCutterTest, OffsetRegionNormalisesToEvenCornerAndMatchesTheBoard) {
  std::vector<int> cells(8 * 6, 0);
  auto set = [&](int r, int c) { cells[static_cast<std::size_t>(r * 8 + c)] = 6; };
  set(3, 5);  // an up cell
  set(3, 6);
  set(4, 5);  // the down cell under (3, 5)
  TriGrid g = Board(8, 6, cells);
  std::vector<CutPiece> pieces = CutPieces(g);
  ASSERT_EQ(pieces.size(), 1u);
  const CutPiece& p = pieces[0];
  EXPECT_EQ(p.r0, 2);
  EXPECT_EQ(p.c0, 4);
  EXPECT_EQ(p.rows, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(p.cols, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(p.shape.m_Height, 3);
  EXPECT_EQ(p.shape.m_Width, 3);
  // An even shift keeps the parity of row + column, so each local cell points the same way as its
  // board cell. The smallest row 3 and column 5 round down to corner (2, 4), which makes (3, 5)
  // local (1, 1) and (4, 5) local (2, 1).
  EXPECT_TRUE(g.IsShapeOnRightPosition(p.shape, p.r0, p.c0));
  EXPECT_TRUE(g.IsFit(p.shape, p.r0, p.c0));
}

}  // namespace
}  // namespace pim
