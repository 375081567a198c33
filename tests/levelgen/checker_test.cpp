// The level tool's variety rules, attached to the game's level checker, each break reported as a line.
#include "lib/variety_rules.h"

#include <gtest/gtest.h>

#include "boards.h"
#include "rules/level_checker.h"
#include "rules/level_file.h"
#include "support/checker_faults.h"

namespace pim::levelgen {
namespace {

using pim::test::Dump;
using pim::test::HasFault;
using testing::Board;
using testing::File;

// A level file of a premium pack whose storage order reverses the reading order.
std::string LevelText(const Grid& board, int level, int pack = 0) {
  std::vector<int> index;
  for (const Region& r : FindRegions(board)) index.insert(index.begin(), r.color - 1);
  return LevelToJson(File(board, pack, level, index));
}

TEST(CheckerTest, RejectsEachVarietyBreakOfOneLevel) {
  struct Case {
    const char* rule;
    int group;
    Grid board;
    const char* expected;
  };
  const std::vector<Case> cases = {
      // A slant drawn as a staircase: a tooth and a one-cell dent at every step.
      {"ragged outline", 1, Board({". . . 1 1 1 1", ". . 1 1 1 1 6", ". 1 1 1 6 6 6", "1 1 6 6 6 6 6"}),
       "ragged outline: 3 one-cell dents (at most 2)"},
      {"touching colours", 1, Board({"12 12 12 4 4 4"}),
       "pieces of green (4) and red (12) touch, colours a colour-blind player confuses"},
      {"touching colours seen close", 1, Board({"8 8 8 9 9 9"}),
       "pieces of violet (8) and pink (9) touch, colours a colour-blind player confuses"},
      {"window in a classic board", 0,
       Board({". . 1 1 1 6 6 .", ". 1 1 . . . 6 6", ". 2 2 . . . 5 5", ". . 2 2 5 5 5 ."}),
       "a window in the board (windows are the premium packs' own)"},
  };
  for (const Case& c : cases) {
    VarietyChecker variety;
    Checker checker(&variety);
    checker.AddLevel(c.group, 0, 0, LevelText(c.board, 0));
    checker.Finish();
    const std::string name = std::to_string(c.group) + "-0-0: ";
    EXPECT_TRUE(HasFault(checker, name + c.expected))
        << c.rule << ": expected \"" << c.expected << "\", got\n" << Dump(checker);
  }
}

// Each rule across the levels of a pack, broken by a few small levels of premium pack 0.
TEST(CheckerTest, RejectsEachBreakOfVarietyInAPack) {
  const Grid strip = Board({"1 1 1 6 6 6"});
  // The same strip mirrored left to right: it starts with a down triangle, so no shift makes it the strip.
  const Grid mirrored = Board({". 1 1 1 6 6 6"});
  // And turned by 60°.
  const Grid turned = Board({". 1 1 . .", ". . 1 6 .", ". . . 6 6"});
  // Three corners and one triangle standing out of the bottom edge.
  const Grid spiky = Board({". . . . 1 . . .", ". . . 1 1 1 . .", ". . 1 1 1 1 1 .", ". 1 1 1 1 1 1 1", ". . . 1 . . . ."});
  const Grid triangle = Board({". . 1 . .", ". 1 1 6 .", "11 11 11 6 6"});
  const Grid bigTriangle = Board({". . . . 1 . . .", ". . . 1 1 1 . .", ". . 11 11 1 6 6 .", ". 11 11 11 11 6 6 6"});
  const Grid hexagon = Board({"1 1 1 6 6 6 .", "1 1 1 6 6 6 ."});
  struct Level {
    int level;
    Grid board;
  };
  struct Case {
    const char* rule;
    std::vector<Level> levels;
    const char* expected;
  };
  std::vector<Level> nineAlike;
  for (int level = 0; level < 45; level += 5) nineAlike.push_back({level, strip});
  std::vector<Level> fourSpiky;
  for (int level = 0; level < 20; level += 5) fourSpiky.push_back({level, spiky});
  std::vector<Level> twoColours;
  for (int level = 0; level < 80; ++level) twoColours.push_back({level, level % 2 ? hexagon : strip});
  const std::vector<Case> cases = {
      {"outline mirrored", {{0, strip}, {7, mirrored}}, "1-0-7: same outline as 1-0-0 (turns and mirror images count as one)"},
      {"outline turned", {{0, strip}, {7, turned}}, "1-0-7: same outline as 1-0-0 (turns and mirror images count as one)"},
      {"spiky levels", fourSpiky, "1-0-15: level 4 of the pack with a spike (at most 3)"},
      {"family spacing", {{0, triangle}, {3, bigTriangle}}, "1-0-3: shape family of 1-0-0 again 3 levels later"},
      {"family size", nineAlike, "1-0-40: level 9 of the shape family of 1-0-0 (at most 8 in a pack)"},
      {"shared colours", {{0, strip}, {1, hexagon}}, "1-0-1: shares 2 colours with 1-0-0 (at most 1)"},
      {"whole palette", twoColours, "1-0-0: the pack never uses yellow, lime, green, turquoise, indigo, violet, pink, brown, cream, red"},
  };
  for (const Case& c : cases) {
    VarietyChecker variety;
    Checker checker(&variety);
    for (const Level& l : c.levels) checker.AddLevel(1, 0, l.level, LevelText(l.board, l.level));
    checker.Finish();
    EXPECT_TRUE(HasFault(checker, c.expected)) << c.rule << ": expected \"" << c.expected << "\", got\n" << Dump(checker);
  }

  // One puzzle in two packs, the second turned: the game's own checker sees two pictures, this rule one.
  {
    VarietyChecker variety;
    Checker checker(&variety);
    checker.AddLevel(1, 0, 0, LevelText(strip, 0, 0));
    checker.AddLevel(1, 1, 0, LevelText(turned, 0, 1));
    checker.Finish();
    EXPECT_TRUE(HasFault(checker, "1-1-0: same puzzle as 1-0-0, turned or mirrored (outline and pieces)")) << Dump(checker);
    EXPECT_FALSE(HasFault(checker, "same board picture")) << Dump(checker);
  }

  // Far enough apart, the triangles are no fault of spacing; different outlines, no repeat.
  VarietyChecker variety;
  Checker apart(&variety);
  for (const Level& l : std::vector<Level>{{0, triangle}, {5, bigTriangle}}) apart.AddLevel(1, 0, l.level, LevelText(l.board, l.level));
  apart.Finish();
  EXPECT_FALSE(HasFault(apart, "shape family")) << Dump(apart);
  EXPECT_FALSE(HasFault(apart, "same outline")) << Dump(apart);
}

}  // namespace
}  // namespace pim::levelgen
