// A painting saves as the record the game reads, and every packaged level paints and saves back unchanged.
#include "editor/level_painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "rules/level_checker.h"
#include "rules/level_cutter.h"
#include "rules/level_file.h"
#include "rules/tri_grid.h"

namespace pim {
namespace {

Grid2D<int> Painting(int rows, int cols, const std::vector<std::pair<std::pair<int, int>, int>>& cells) {
  Grid2D<int> painting(rows, cols, 0);
  for (const auto& [at, value] : cells) painting.at(at.first, at.second) = value;
  return painting;
}

TEST(LevelPaintingTest, ARecordIsTrimmedLikeTheGameAndListsEveryColourOnce) {
  // Leading empty rows and columns stay (trimming them would turn triangles over); trailing ones go.
  const Grid2D<int> painting = Painting(10, 20, {{{1, 1}, 2}, {{1, 2}, 2}, {{1, 3}, 2}, {{2, 3}, -1},
                                                 {{2, 4}, 5}, {{2, 5}, 5}, {{2, 6}, 5}, {{1, 7}, 2}});
  const LevelInfo record = RecordOfPainting(painting, 0, 4);
  EXPECT_EQ(record.m_Pack, 0);
  EXPECT_EQ(record.m_ID, 4);
  EXPECT_EQ(record.m_Width, 8);
  EXPECT_EQ(record.m_Height, 3);
  ASSERT_EQ(record.m_Board.size(), 24u);
  EXPECT_EQ(record.m_Board[1 * 8 + 1], 2);
  EXPECT_EQ(record.m_Board[2 * 8 + 3], -1);
  std::vector<int> index = record.m_Index;
  std::sort(index.begin(), index.end());
  EXPECT_EQ(index, (std::vector<int>{1, 4}));  // colour 2 has two pieces and is still listed once

  // The game trims the saved board to the same size, so nothing of it is lost or added.
  TriGrid game;
  game.LoadCells(record.m_Width, record.m_Height, record.m_Board);
  EXPECT_EQ(game.m_Width, record.m_Width);
  EXPECT_EQ(game.m_Height, record.m_Height);

  const LevelInfo empty = RecordOfPainting(Grid2D<int>(10, 20, 0), 0, 0);
  EXPECT_EQ(empty.m_Width, 0);
  EXPECT_TRUE(empty.m_Board.empty());
  EXPECT_TRUE(empty.m_Index.empty());
}

TEST(LevelPaintingTest, ARecordThatCannotBeShownIsRefusedWithTheReason) {
  LevelInfo wide{1, 1, 21, 1, std::vector<int>(21, 1), {0}};
  EXPECT_NE(PaintingRefusal(wide, 10, 20).find("larger than the painting of 20 x 10"), std::string::npos);
  LevelInfo odd{1, 1, 3, 1, {1, 13, 1}, {0}};
  EXPECT_NE(PaintingRefusal(odd, 10, 20).find("holds 13, which has no colour"), std::string::npos);
  LevelInfo deep{1, 1, 1, 3, {1, -2, 1}, {0}};
  EXPECT_NE(PaintingRefusal(deep, 10, 20).find("holds -2"), std::string::npos);
  LevelInfo shortList{1, 1, 3, 2, {1, 1, 1}, {0}};
  EXPECT_FALSE(PaintingRefusal(shortList, 10, 20).empty());
  LevelInfo fine{1, 1, 20, 10, std::vector<int>(200, 12), {11}};
  EXPECT_EQ(PaintingRefusal(fine, 10, 20), "");
}

// Opening a level of the game and saving it again gives back its file byte for byte.
TEST(LevelPaintingTest, EveryPackagedLevelPaintsAndSavesBackUnchanged) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator("resources/level")) {
    std::string text;
    LevelInfo level;
    std::vector<std::string> faults;
    ASSERT_TRUE(ReadText(entry.path().string(), text));
    ASSERT_TRUE(ParseLevel(text, level, faults)) << entry.path();
    ASSERT_EQ(PaintingRefusal(level, 10, 20), "") << entry.path();
    Grid2D<int> painting(10, 20, 0);
    PaintRecord(level, painting);
    EXPECT_EQ(LevelToJson(RecordOfPainting(painting, level.m_Pack, level.m_ID, level.m_Index)), text) << entry.path();
    ++levels;
  }
  EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace pim
