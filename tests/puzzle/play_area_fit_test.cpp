// Fitting the board and the storage area into what the screen leaves them: stacked on a tall screen, side by
// side on a wide one, on phone, tablet and odd window shapes, for small and large levels.
#include "puzzle/play_area_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rules/storage_layout.h"

namespace pim {
namespace {

struct Box {
  float x0, y0, x1, y1;
  bool Inside(const PlayRegion& r) const {
    constexpr float e = 1e-3f;
    return x0 >= r.left - e && x1 <= r.right + e && y0 >= r.bottom - e && y1 <= r.top + e;
  }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box Around(Vec3 centre, float w, float h) { return {centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2}; }

TEST(PlayAreaFitTest, TheBoardAndTheStoredPiecesStayInsideTheRegionApartAndAsLargeAsTheyFit) {
  struct Shape {
    const char* what;
    PlayRegion region;
  };
  const Shape shapes[] = {
      {"phone", {-5.4f, -7.4f, 5.4f, 7.5f, false}},
      {"tall phone", {-5.4f, -9.8f, 5.4f, 9.9f, false}},
      {"very tall window", {-5.4f, -18.0f, 5.4f, 18.1f, false}},
      {"tablet", {-7.2f, -7.4f, 7.2f, 7.5f, false}},
      {"landscape phone", {-12, -5.4f, 12, 2.9f, true}},
      {"landscape tablet", {-9.6f, -7.2f, 9.6f, 4.7f, true}},
      {"short wide window", {-9.6f, -2.0f, 9.6f, 2.0f, true}},
  };
  struct Level {
    const char* what;
    PlayNeeds needs;
  };
  const Level levels[] = {
      {"a few cells", {3, 2, 9, 3}},
      {"the largest board", {13, 7, 31, 9}},
      {"tall and narrow", {3, 12, 6, 6}},
  };
  for (const Shape& shape : shapes) {
    for (const Level& level : levels) {
      SCOPED_TRACE(testing::Message() << shape.what << ", " << level.what);
      const PlayAreaFit fit = FitPlayArea(shape.region, level.needs);
      const float cell = fit.boardCell, row = cell * 0.8660254f;
      const Box board = Around(fit.boardCentre, cell * (level.needs.boardCols + 1) / 2.0f, row * level.needs.boardRows);
      const float stored = StorageCellSize(level.needs.storageWidth, level.needs.storageHeight, fit.storageArea, fit.storageCap);
      const Box storage = Around(fit.storageCentre, stored * (0.5f * level.needs.storageWidth + 0.5f),
                                 stored * 0.8660254f * level.needs.storageHeight);
      EXPECT_TRUE(board.Inside(shape.region));
      EXPECT_TRUE(storage.Inside(shape.region));
      EXPECT_FALSE(board.Overlaps(storage));
      EXPECT_GT(stored, 0);
      EXPECT_LE(stored, fit.storageCap + 1e-6f);
      if (shape.region.sideBySide) {
        EXPECT_LT(board.x1, storage.x0) << "the storage area right of the board";
        EXPECT_NEAR(board.y0 + board.y1, storage.y0 + storage.y1, 1e-3f) << "both centred in the height";
      } else {
        EXPECT_LT(storage.y1, board.y0) << "the storage area under the board";
      }
      // As large as fits: the board meets the region on one side, or the stored pieces do beside it.
      const float room = std::min({board.x0 - shape.region.left, shape.region.right - std::max(board.x1, storage.x1),
                                   board.y0 - (shape.region.sideBySide ? shape.region.bottom : storage.y1),
                                   shape.region.top - board.y1, storage.y0 - shape.region.bottom});
      EXPECT_LT(room, 0.55f) << "no more than the margins left over";
    }
  }
}

// The tall screens the game shipped on keep their storage band and board: the band above the floor, the board
// across the width less its margin.
TEST(PlayAreaFitTest, AStackedAreaKeepsTheStorageBandAboveTheFloorAndTheBoardAcrossTheWidth) {
  const PlayRegion region{-5.4f, -7.4f, 5.4f, 7.5f, false};
  const PlayAreaFit fit = FitPlayArea(region, {6, 2, 9, 3});
  EXPECT_NEAR(fit.storageCentre.y, -7.4f + 0.25f + 1.8f, 1e-5f);
  EXPECT_NEAR(fit.storageArea.x, 9.8f, 1e-5f);
  EXPECT_NEAR(fit.storageArea.y, 3.6f, 1e-5f);
  EXPECT_NEAR(fit.boardCell, (10.8f - 0.5f) / 3.5f, 1e-5f);
  EXPECT_NEAR(fit.boardCentre.x, 0, 1e-6f);
  EXPECT_NEAR(fit.storageCap, 0.55f * fit.boardCell, 1e-6f);
}

}  // namespace
}  // namespace pim
