// Generation is fixed by the seed alone and yields levels the checker accepts.
#include "lib/generator.h"

#include <gtest/gtest.h>

#include "puzzle/level_checker.h"

namespace pim::levelgen {
namespace {

TEST(GeneratorTest, SameSeedSameLevelsWhateverTheThreadCount) {
  const std::vector<PackPlan> plans = {*FindPack(1, 0)};
  const std::vector<GeneratedLevel> one = Generator(7).MakePacks(plans, 1);
  const std::vector<GeneratedLevel> four = Generator(7).MakePacks(plans, 4);
  const std::vector<GeneratedLevel> other = Generator(8).MakePacks(plans, 4);
  ASSERT_EQ(one.size(), 80u);
  ASSERT_EQ(four.size(), 80u);
  int differing = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(LevelToJson(one[i].file), LevelToJson(four[i].file)) << i;
    differing += LevelToJson(one[i].file) != LevelToJson(other[i].file);
  }
  EXPECT_GT(differing, 40);

  Checker checker;
  for (const GeneratedLevel& level : four) checker.AddLevel(level.group, level.pack, level.level, LevelToJson(level.file));
  checker.Finish();
  EXPECT_TRUE(checker.Faults().empty()) << checker.Faults().front();
}

TEST(GeneratorTest, PartitionGivesBalancedDistinctPieces) {
  Grid mask(6, 11, 1);
  Rng rng(3);
  int made = 0;
  for (int attempt = 0; attempt < 50; ++attempt) {
    Grid board;
    if (!Partition(mask, 8, rng, board)) continue;
    ++made;
    const std::vector<Region> regions = FindRegions(board);
    ASSERT_EQ(regions.size(), 8u);
    size_t lo = 1000, hi = 0;
    for (const Region& r : regions) {
      lo = std::min(lo, r.cells.size());
      hi = std::max(hi, r.cells.size());
    }
    EXPECT_GE(lo, 3u);
    EXPECT_LE(hi, 2 * lo);
  }
  EXPECT_GT(made, 0);
}

}  // namespace
}  // namespace pim::levelgen
