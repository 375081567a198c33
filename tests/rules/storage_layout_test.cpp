// Storage cell size and the two-pass contact-free layout of a level's pieces.
#include "rules/storage_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/log.h"

namespace pim {
namespace {

// Checks how storage cells are sized and how a level's pieces are packed into a storage grid. The
// size cases call StorageCellSize directly; the fixture tests give four small pieces, their
// colours and a storage order to LayoutStorage and compare the places, free margins and cell size
// that come back. Pairs of runs on the same pieces show which inputs must leave the packing alone.
TEST(StorageLayoutTest, CellSizeIsTheSmallestLimit) {
  struct Case {
    int width, height;
    float halfWidth, size;
  };
  // The width limit is (2 * halfWidth - 1) / ((width + 1) / 2): 21 columns at 3.0 give 5 / 11. The
  // height limit is 3.6 / rows / 0.866. Neither raises the size above 0.75.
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
  // Entries are colours less one: 2 selects colour 3 and 1 selects colour 2, so both pieces of
  // colour 3 go first.
  const std::vector<int> index{2, 1};
};

TEST_F(StorageLayoutFixture, PacksInStorageOrderThenSpawnOrderAndCentres) {
  CaptureLogSink log;
  StorageLayout layout = LayoutStorage(pieces, colors, index, 25, 5.4f);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_NEAR(layout.cellSize, 0.75f, 1e-6f);
  EXPECT_EQ(layout.neededHeight, 2);
  EXPECT_EQ(layout.neededWidth, 8);
  EXPECT_EQ(layout.unplaced, 0);
  ASSERT_EQ(layout.places.size(), 4u);
  // There is one place per input piece, so the left-out piece 1 keeps its slot, yet neither
  // unplaced nor the log counts it.
  EXPECT_FALSE(layout.places[1].placed);

  struct Expect {
    int piece, row, col;
  };
  // Piece 2 starts at column 4 because column 2 would touch piece 0 at a corner; piece 3 covers
  // rows 7 and 8 of column 7, three columns past piece 2.
  for (Expect e : {Expect{0, 8, 0}, Expect{2, 8, 4}, Expect{3, 7, 7}}) {
    SCOPED_TRACE(e.piece);
    const StoragePlacement& p = layout.places[static_cast<std::size_t>(e.piece)];
    ASSERT_TRUE(p.placed);
    EXPECT_EQ(p.row, e.row);
    EXPECT_EQ(p.col, e.col);
  }
  // None free on the left, 17 columns on the right; 7 rows on top.
  EXPECT_EQ(layout.free, (TriGrid::Margins{0, 17, 7}));
}

TEST_F(StorageLayoutFixture, NarrowScreenShrinksTheCellsNotThePacking) {
  const StorageLayout wide = LayoutStorage(pieces, colors, index, 25, 5.4f);
  const StorageLayout narrow = LayoutStorage(pieces, colors, index, 25, 2.0f);
  EXPECT_NEAR(narrow.cellSize, 3.0f / 4.5f, 1e-6f);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(narrow.places[i].placed, wide.places[i].placed) << i;
    EXPECT_EQ(narrow.places[i].row, wide.places[i].row) << i;
    EXPECT_EQ(narrow.places[i].col, wide.places[i].col) << i;
  }
  EXPECT_EQ(narrow.free, wide.free);
}

TEST_F(StorageLayoutFixture, AColourListedTwiceIsStoredOnce) {
  const StorageLayout once = LayoutStorage(pieces, colors, index, 25, 5.4f);
  const StorageLayout twice = LayoutStorage(pieces, colors, {2, 1, 2}, 25, 5.4f);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(twice.places[i].row, once.places[i].row) << i;
    EXPECT_EQ(twice.places[i].col, once.places[i].col) << i;
  }
  EXPECT_EQ(twice.free, once.free);
  EXPECT_EQ(twice.neededWidth, once.neededWidth);
}

TEST_F(StorageLayoutFixture, PieceWithoutRoomIsReportedInEachPass) {
  const PieceShape tooTall = PieceShape::FromCells({0, 9}, {0, 0}, 2);  // spans ten rows
  CaptureLogSink log;
  StorageLayout layout = LayoutStorage({up, tooTall}, {1, 2}, {0, 1}, 25, 5.4f);
  // The message appears once per pass, so two lines stand for one piece, while unplaced counts it
  // once.
  EXPECT_EQ(log.Count("Cannot find position for block"), 2);
  EXPECT_EQ(layout.unplaced, 1);
  EXPECT_TRUE(layout.places[0].placed);
  EXPECT_FALSE(layout.places[1].placed);
}

}  // namespace
}  // namespace pim
