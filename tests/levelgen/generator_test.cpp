// Generation is fixed by the seed alone and yields levels the checker accepts.
#include "lib/generator.h"

#include <gtest/gtest.h>

#include <set>

#include "lib/difficulty_rules.h"
#include "lib/outline.h"
#include "lib/variety_rules.h"
#include "platform/base/resources.h"
#include "rules/level_checker.h"

namespace pim::levelgen {
namespace {

// A slice of a pack keeps what the whole proves: the seed alone fixes the files, whatever the threads.
TEST(GeneratorTest, SameSeedSameLevelsWhateverTheThreadCount) {
  const std::vector<PackPlan> plans = {*FindPack(1, 0)};
  constexpr int kSlice = 12;
  const std::vector<GeneratedLevel> one = Generator(7).MakePacks(plans, 1, nullptr, kSlice);
  const std::vector<GeneratedLevel> four = Generator(7).MakePacks(plans, 4, nullptr, kSlice);
  const std::vector<GeneratedLevel> other = Generator(8).MakePacks(plans, 4, nullptr, kSlice);
  ASSERT_EQ(one.size(), static_cast<size_t>(kSlice));
  ASSERT_EQ(four.size(), static_cast<size_t>(kSlice));
  int differing = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(LevelToJson(one[i].file), LevelToJson(four[i].file)) << i;
    differing += LevelToJson(one[i].file) != LevelToJson(other[i].file);
  }
  EXPECT_GT(differing, kSlice / 2);
}

// The shipped files are what their seed makes: the game's first packs, made in order as the whole set is (each
// pack takes what the ones before it left), come back byte for byte.
TEST(GeneratorTest, TheShippedPacksComeBackByteForByteFromTheirSeed) {
  constexpr int kShippedSeed = 2024, kPacks = 2;
  const std::vector<PackPlan> plans(AllPacks().begin(), AllPacks().begin() + kPacks);
  const std::vector<GeneratedLevel> levels = Generator(kShippedSeed).MakePacks(plans, 4);
  ASSERT_EQ(levels.size(), static_cast<size_t>(kPacks * kLevelsPerPack));
  for (const GeneratedLevel& level : levels) {
    const std::string name = LevelName(level.group, level.pack, level.level);
    const std::optional<std::string> shipped = Resources::LoadText("level/" + name);
    ASSERT_TRUE(shipped) << name;
    EXPECT_EQ(LevelToJson(level.file), *shipped) << name << " is not what seed " << kShippedSeed << " makes";
  }
}

// The pack with the fewest pieces to play with: every rule holds, a guess is needed in half the levels, no
// outline comes twice in any form.
TEST(GeneratorTest, APackKeepsEveryRuleAndNoOutlineRepeats) {
  const std::vector<PackPlan> plans = {*FindPack(1, 0)};
  std::vector<PackReport> reports;
  const std::vector<GeneratedLevel> levels = Generator(2024).MakePacks(plans, 4, &reports);
  ASSERT_EQ(levels.size(), 80u);
  VarietyChecker variety;
  Checker checker(&variety);
  std::set<std::string> outlines;
  for (const GeneratedLevel& level : levels) {
    checker.AddLevel(level.group, level.pack, level.level, LevelToJson(level.file));
    outlines.insert(OutlineKey(TrimmedBoard(level.file)));
  }
  checker.Finish();
  EXPECT_TRUE(checker.Faults().empty()) << checker.Faults().front();
  // Premium: a guess needed in at least half the levels, and more of them towards the end.
  const std::vector<std::string> rise = DifficultyFaults(MeasureDifficulty(checker.Summaries()));
  EXPECT_TRUE(rise.empty()) << rise.front();
  EXPECT_EQ(outlines.size(), 80u);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GE(reports[0].families, 10);
  EXPECT_EQ(reports[0].gameRepeats, 0);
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
