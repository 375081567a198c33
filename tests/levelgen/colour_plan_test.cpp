// Colours: the confusable pairs, and painting that spreads colours and keeps confusable ones apart.
#include "lib/colour_plan.h"

#include <gtest/gtest.h>

#include <set>

#include "boards.h"
#include "lib/generator.h"

namespace pim::levelgen {
namespace {

using testing::Board;

TEST(ColourPlanTest, ConfusablePairs) {
  struct Case {
    int a, b;
    bool confusable;
  };
  // 12 is drawn as colour 0, red; 1 orange, 2 yellow, 3 lime, 4 green, 5 turquoise, 6 sky blue, 7 indigo,
  // 8 violet, 9 pink, 10 brown, 11 cream.
  const std::vector<Case> cases = {
      {12, 4, true}, {12, 10, true}, {4, 10, true}, {1, 2, true},  {2, 3, true},  {1, 3, true},
      {6, 8, true},  {7, 8, true},   {6, 7, true},  {5, 9, true},  {5, 11, true}, {6, 9, true},
      {8, 9, true},  {7, 9, true},   {1, 9, true},  {1, 4, true},
      {12, 1, false}, {4, 3, false}, {6, 2, false}, {9, 10, false}, {11, 7, false}, {5, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Confusable(c.a, c.b), c.confusable) << c.a << " " << c.b;
    EXPECT_EQ(Confusable(c.b, c.a), c.confusable) << c.b << " " << c.a;
  }
  EXPECT_EQ(PaletteSlot(12), 0);
  EXPECT_EQ(ColourName(12), "red");
}

TEST(ColourPlanTest, TouchingColoursAreEdgePairsOnly) {
  // 1 and 2 share an edge; 3's up cell only meets the tip of 1's down cell, a corner.
  const Grid board = Board({"1 1 2 2 2", ". 3 . . .", ". 3 . . ."});
  EXPECT_EQ(TouchingColours(board), (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(TouchingColours(Board({"1 1 2 2 2", "3 3 . . ."})), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
}

TEST(ColourPlanTest, PaintingSpreadsColoursOverAPackAndKeepsConfusablePairsApart) {
  // Four pieces in a row, each touching the next.
  const Grid strip = Board({"1 1 1 2 2 2 3 3 3 4 4 4"});
  ColourPlanner planner;
  Rng rng(5);
  std::set<int> seen;
  std::vector<int> before;
  for (int level = 0; level < 6; ++level) {
    std::vector<int> colourOf;
    ASSERT_TRUE(planner.Paint(strip, rng, colourOf)) << level;
    const Grid painted = Recolour(strip, colourOf);
    for (const auto& [a, b] : TouchingColours(painted)) EXPECT_FALSE(Confusable(a, b)) << level << ": " << a << " " << b;
    std::set<int> mine(colourOf.begin() + 1, colourOf.end());
    EXPECT_EQ(mine.size(), 4u) << level;
    for (int c : before) EXPECT_FALSE(mine.count(c)) << level << ": colour " << c << " again right after";
    before.assign(mine.begin(), mine.end());
    seen.insert(mine.begin(), mine.end());
  }
  EXPECT_EQ(seen.size(), 12u);
}

TEST(ColourPlanTest, ElevenPiecesFindColoursAndTheStorageOrderFollows) {
  Grid regions;
  Rng rng(11);
  for (int attempt = 0; attempt < 50 && regions.cells.empty(); ++attempt) Partition(Grid(7, 13, 1), 11, rng, regions);
  ASSERT_FALSE(regions.cells.empty());
  ColourPlanner planner;
  std::vector<int> colourOf;
  ASSERT_TRUE(planner.Paint(regions, rng, colourOf));
  const Grid painted = Recolour(regions, colourOf);
  for (const auto& [a, b] : TouchingColours(painted)) EXPECT_FALSE(Confusable(a, b)) << a << " " << b;
  const std::vector<int> index = RecolourIndex({0, 10, 4}, colourOf);
  EXPECT_EQ(index, (std::vector<int>{colourOf[1] - 1, colourOf[11] - 1, colourOf[5] - 1}));
}

}  // namespace
}  // namespace pim::levelgen
