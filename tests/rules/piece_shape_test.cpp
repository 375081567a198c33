// Piece grids built from cell lists and the corner geometry that centres them on their origin.
#include "rules/piece_shape.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace pim {
namespace {

// Builds pieces from parallel lists of rows and columns and checks their size, contents and
// position around an origin. The grid reaches from index 0 to the largest index given, so leading
// empty rows and columns are kept. TopLeftFrom finds the grid's corner from the origin, and
// CellCenter goes from that corner to a cell.
TEST(PieceShapeTest, FromCellsSpansTheLargestIndices) {
  PieceShape shape = PieceShape::FromCells({0, 1, 1}, {1, 1, 2}, 4);
  EXPECT_EQ(shape.m_Height, 2);
  EXPECT_EQ(shape.m_Width, 3);
  EXPECT_EQ(shape.At(0, 0), 0);
  EXPECT_EQ(shape.At(0, 1), 4);
  EXPECT_EQ(shape.At(1, 2), 4);
  EXPECT_EQ(shape.CellCount(), 3);

  PieceShape empty = PieceShape::FromCells({}, {}, 4);
  EXPECT_EQ(empty.m_Width, 1);
  EXPECT_EQ(empty.m_Height, 1);
  EXPECT_EQ(empty.CellCount(), 0);
}

TEST(PieceShapeTest, ThreeCellRowGeometry) {
  PieceShape shape = PieceShape::FromCells({0, 0, 0}, {0, 1, 2}, 1);
  EXPECT_NEAR(TileHeightFor(1.0f), 0.8660254f, 1e-6f);
  // Neighbouring triangles overlap by half a side, so three cells of side 1 span 0.5 × (3 + 1) = 2
  // and the corner lies 1 to the left of the origin.
  Vec3 topLeft = shape.TopLeftFrom({0, 0, 0}, 1.0f);
  EXPECT_NEAR(topLeft.x, -1.0f, 1e-6f);
  EXPECT_NEAR(topLeft.y, 0.8660254f, 1e-6f);
  for (int col = 0; col < 3; ++col) {
    Vec3 centre = PieceShape::CellCenter(topLeft, 0, col, 1.0f);
    // Centres advance by half a side for each column: -0.5, 0 and 0.5.
    EXPECT_NEAR(centre.x, -0.5f + 0.5f * col, 1e-6f);
    EXPECT_NEAR(centre.y, 0.4330127f, 1e-6f);
  }
}

TEST(PieceShapeTest, EmptyFirstColumnShiftsTheCornerAQuarterCellLeft) {
  PieceShape filled = PieceShape::FromCells({0, 0, 0}, {0, 1, 2}, 1);
  PieceShape shifted = PieceShape::FromCells({1, 1}, {1, 2}, 1);  // same width, column 0 empty
  ASSERT_EQ(shifted.m_Width, filled.m_Width);
  EXPECT_TRUE(shifted.IsFirstColumnEmpty());
  EXPECT_FALSE(filled.IsFirstColumnEmpty());
  Vec3 origin{2, 3, 7};
  // For side 1.3 the extra shift is 0.25 × 1.3 = 0.325.
  EXPECT_NEAR(shifted.TopLeftFrom(origin, 1.3f).x, filled.TopLeftFrom(origin, 1.3f).x - 0.25f * 1.3f, 1e-5f);
  EXPECT_NEAR(shifted.TopLeftFrom(origin, 1.3f).y, origin.y + 2 * TileHeightFor(1.3f), 1e-5f)
      << "the corner sits the full grid height above the origin";
  EXPECT_EQ(shifted.TopLeftFrom(origin, 1.3f).z, origin.z);
}

TEST(PieceShapeTest, BadCellListsAreReportedNotFollowed) {
  CaptureLogSink log;
  // The third row has no column to pair with and (-2, 1) is skipped, which leaves (0, 0) as the
  // one cell.
  PieceShape shape = PieceShape::FromCells({0, -2, 1}, {0, 1}, 5);
  EXPECT_TRUE(log.ContainsError("Piece cell lists differ in length"));
  EXPECT_TRUE(log.ContainsError("Piece cell with a negative index skipped"));
  EXPECT_EQ(shape.CellCount(), 1);
}

}  // namespace
}  // namespace pim
