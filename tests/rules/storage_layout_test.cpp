// Storage cell size and the two-pass contact-free layout of a level's pieces.
#include "rules/storage_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/log.h"

namespace pim {
namespace {

TEST(StorageLayoutTest, CellSizeIsTheSmallestLimit) {
  struct Case {
    int width, height;
    float halfWidth, size;
  };
  const Case cases[] = {
      {8, 3, 5.4f, 0.75f},                    // both screen limits are looser
      {21, 2, 3.0f, 5.0f / 11.0f},            // a narrow screen
      {4, 9, 5.4f, 3.6f / 9 / 0.8660254f},    // a tall stack
      {0, 0, 5.4f, 0.75f},                    // nothing placed
  };
  for (const Case& c : cases) EXPECT_NEAR(StorageCellSize(c.width, c.height, c.halfWidth), c.size, 1e-5f);
}

class StorageLayoutFixture : public ::testing::Test {
 protected:
  const PieceShape up = PieceShape::FromCells({0}, {0}, 1);
  const PieceShape tall = PieceShape::FromCells({0, 1}, {0, 0}, 1);
  // Two separate pieces of colour 3, one of colour 1 that the storage order leaves out, one of colour 2.
  const std::vector<PieceShape> pieces{up, up, up, tall};
  const std::vector<int> colors{3, 1, 3, 2};
  const std::vector<int> index{2, 1};
};

TEST_F(StorageLayoutFixture, PacksInStorageOrderThenSpawnOrderAndCentres) {
  CaptureLogSink log;
  StorageLayout layout = LayoutStorage(pieces, colors, index, 25, 5.4f, {0, -3, 0});
  EXPECT_TRUE(log.Lines().empty());

  const float s = 0.75f, h = std::sqrt(0.75f) * s;
  EXPECT_NEAR(layout.cellSize, s, 1e-6f);
  EXPECT_EQ(layout.neededHeight, 2);
  EXPECT_EQ(layout.neededWidth, 8);
  EXPECT_EQ(layout.unplaced, 0);
  ASSERT_EQ(layout.places.size(), 4u);
  EXPECT_FALSE(layout.places[1].placed);

  struct Expect {
    int piece, row, col;
  };
  const Vec3 topLeft{-s * 26 * 0.25f, -3 + 9 * h * 0.5f, 0};
  for (Expect e : {Expect{0, 8, 0}, Expect{2, 8, 4}, Expect{3, 7, 7}}) {
    SCOPED_TRACE(e.piece);
    const StoragePlacement& p = layout.places[static_cast<std::size_t>(e.piece)];
    ASSERT_TRUE(p.placed);
    EXPECT_EQ(p.row, e.row);
    EXPECT_EQ(p.col, e.col);
    EXPECT_NEAR(p.topLeft.x, topLeft.x + e.col * s * 0.5f, 1e-5f);
    EXPECT_NEAR(p.topLeft.y, topLeft.y - e.row * h, 1e-5f);
  }
  // 17 empty columns on the right, none on the left; 7 empty rows on top.
  EXPECT_NEAR(layout.offsetToCenter.x, 17 * s * 0.5f * 0.5f, 1e-5f);
  EXPECT_NEAR(layout.offsetToCenter.y, 7 * h * 0.5f, 1e-5f);
}

TEST_F(StorageLayoutFixture, NarrowScreenShrinksCellsAndPositions) {
  StorageLayout layout = LayoutStorage(pieces, colors, index, 25, 2.0f, {});
  const float s = 3.0f / 4.5f;
  EXPECT_NEAR(layout.cellSize, s, 1e-6f);
  EXPECT_NEAR(layout.places[2].topLeft.x - layout.places[0].topLeft.x, 4 * s * 0.5f, 1e-5f);
  EXPECT_NEAR(layout.places[3].topLeft.y - layout.places[0].topLeft.y, std::sqrt(0.75f) * s, 1e-5f);
}

TEST_F(StorageLayoutFixture, PieceWithoutRoomIsReportedInEachPass) {
  const PieceShape tooTall = PieceShape::FromCells({0, 9}, {0, 0}, 2);  // spans ten rows
  CaptureLogSink log;
  StorageLayout layout = LayoutStorage({up, tooTall}, {1, 2}, {0, 1}, 25, 5.4f, {});
  EXPECT_EQ(log.Count("Cannot find position for block"), 2);
  EXPECT_EQ(layout.unplaced, 1);
  EXPECT_TRUE(layout.places[0].placed);
  EXPECT_FALSE(layout.places[1].placed);
}

}  // namespace
}  // namespace pim
