// How the game rises: each pack rises, each classic pack ends at least as hard as the one before and
// starts no harder than that one ended, and a premium pack needs a guess in half its levels.
#include "lib/difficulty_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "lib/pack_plan.h"

namespace pim::levelgen {
namespace {

// A whole pack whose level l has difficulty(l) branch points.
void AddPack(std::vector<LevelSummary>& levels, int group, int pack, const std::function<int(int)>& difficulty) {
  for (int l = 0; l < kLevelsPerPack; ++l) {
    LevelSummary s;
    s.group = group;
    s.pack = pack;
    s.level = l;
    s.difficulty = difficulty(l);
    levels.push_back(s);
  }
}

// 0 for the first twenty, then the given figure for the rest.
std::function<int(int)> Rising(int end) {
  return [end](int l) { return l < kEdgeLevels ? 0 : end; };
}

bool Has(const std::vector<std::string>& faults, const std::string& line) {
  return std::find(faults.begin(), faults.end(), line) != faults.end();
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += f + "\n";
  return out;
}

TEST(DifficultyRulesTest, MeasuresThePacksEnds) {
  std::vector<LevelSummary> levels;
  AddPack(levels, 0, 0, [](int l) { return l / 10; });
  const std::vector<PackDifficulty> packs = MeasureDifficulty(levels);
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_DOUBLE_EQ(packs[0].firstTwenty, 0.5);
  EXPECT_DOUBLE_EQ(packs[0].lastTwenty, 6.5);
  EXPECT_EQ(packs[0].branching, 70);
  EXPECT_GT(packs[0].rise, 0.9);
}

TEST(DifficultyRulesTest, EachRuleBrokenIsOneLine) {
  struct Case {
    const char* rule;
    std::function<void(std::vector<LevelSummary>&)> packs;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a classic pack ends easier than the one before",
       [](auto& v) {
         AddPack(v, 0, 0, Rising(4));
         AddPack(v, 0, 1, Rising(3));
       },
       "0-1: the last twenty levels average 3.00 branch points, below 0-0's 4.00"},
      {"a classic pack starts harder than the one before ended",
       [](auto& v) {
         AddPack(v, 0, 0, Rising(2));
         AddPack(v, 0, 1, [](int l) { return l < kEdgeLevels ? 3 : 5; });
       },
       "0-1: the first twenty levels average 3.00 branch points, above the last twenty of 0-0 (2.00)"},
      {"a pack that does not rise", [](auto& v) { AddPack(v, 0, 0, [](int) { return 2; }); },
       "0-0: the last twenty levels average 2.00 branch points, no more than the first twenty's 2.00"},
      {"a premium pack with too few guesses", [](auto& v) { AddPack(v, 1, 0, [](int l) { return l >= 41 ? 1 : 0; }); },
       "1-0: 39 levels with a branch point (at least 40)"},
  };
  for (const Case& c : cases) {
    std::vector<LevelSummary> levels;
    c.packs(levels);
    const std::vector<std::string> faults = DifficultyFaults(MeasureDifficulty(levels));
    EXPECT_TRUE(Has(faults, c.expected)) << c.rule << ": expected \"" << c.expected << "\", got\n" << Lines(faults);
    EXPECT_EQ(faults.size(), 1u) << c.rule << "\n" << Lines(faults);
  }
}

TEST(DifficultyRulesTest, ARisingGameAndTheRulesItNeedsNot) {
  std::vector<LevelSummary> levels;
  AddPack(levels, 0, 0, Rising(2));
  AddPack(levels, 0, 1, Rising(2));  // ending as hard as the pack before is enough
  // A premium pack is not held to the classic packs' ends.
  AddPack(levels, 1, 0, [](int l) { return l >= 40 ? 1 : 0; });
  // A classic pack after one that is not all there is compared with nothing.
  AddPack(levels, 0, 3, Rising(1));
  levels.erase(levels.begin() + 10);
  EXPECT_TRUE(DifficultyFaults(MeasureDifficulty(levels)).empty()) << Lines(DifficultyFaults(MeasureDifficulty(levels)));
}

}  // namespace
}  // namespace pim::levelgen
