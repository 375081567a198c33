// The checker rejects each kind of damaged level with a line that names the fault.
#include "rules/level_checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "rules/level_file.h"
#include "support/checker_faults.h"

namespace pim {
namespace {

using test::Dump;
using test::HasFault;

// A sound level of premium pack 0: two pieces, one solution, storage order not the reading order.
LevelInfo Sound() {
  LevelInfo f;
  f.m_Pack = 0;
  f.m_ID = 0;
  f.m_Width = 6;
  f.m_Height = 1;
  f.m_Board = {1, 1, 1, 2, 2, 2};
  // Entries are board numbers less one, so {1, 0} lists colour 2 and then colour 1, the reverse of
  // how the board reads. {0, 1} would be rejected as the reading order.
  f.m_Index = {1, 0};
  return f;
}

TEST(CheckerTest, SoundLevelPasses) {
  Checker checker;
  checker.AddLevel(1, 0, 0, LevelToJson(Sound()));
  checker.Finish();
  EXPECT_TRUE(checker.Faults().empty()) << Dump(checker);
  ASSERT_EQ(checker.Summaries().size(), 1u);
  EXPECT_EQ(checker.Summaries()[0].solutions, 1);
}

// The tall diagonal piece needs 7 storage rows, too many for a 0.6 storage cell.
LevelInfo TallPiece() {
  LevelInfo f = Sound();
  f.m_Width = 8;
  f.m_Height = 7;
  f.m_Board.assign(56, 0);
  for (int r = 0; r < 7; ++r) {
    // Cell (r, r) of a row-major board 8 wide; r = 2 gives index 18.
    f.m_Board[static_cast<size_t>(r * 8 + r)] = 1;
    // The cell straight below, (r + 1, r), joins one diagonal step to the next. At r = 6 the index
    // would be 62, past the 56 cells, so the last row gets none.
    if (r < 6) f.m_Board[static_cast<size_t>((r + 1) * 8 + r)] = 1;
  }
  // Five cells of the top row make the second piece, which the m_Index kept from Sound() still
  // lists.
  for (int c = 1; c <= 5; ++c) f.m_Board[static_cast<size_t>(c)] = 2;
  return f;
}

TEST(CheckerTest, RejectsEachDamage) {
  struct Case {
    // Only labels the failure message; the match is made on expected.
    const char* rule;
    std::function<std::string()> text;
    int group, pack;
    const char* expected;
  };
  // Each call of the returned function damages a fresh Sound(), so cases cannot affect each other.
  // damage is captured by copy because the function outlives this call.
  auto with = [](std::function<void(LevelInfo&)> damage) {
    return [damage] {
      LevelInfo f = Sound();
      damage(f);
      return LevelToJson(f);
    };
  };
  // A case may break other rules too, as only the expected text has to be among the faults. The
  // piece count case leaves the level whole and files it under pack 0-13, where two pieces are too
  // few.
  const std::vector<Case> cases = {
      {"form", [] { return std::string("[1,2]"); }, 1, 0, "not a JSON object"},
      {"form", [] { return std::string(R"({"m_Pack":0,"m_ID":0,"m_Width":6,"m_Height":1,"m_Board":[1,1,1,2,2,2]})"); },
       1, 0, "missing key m_Index"},
      {"form", with([](LevelInfo& f) { f.m_Board.pop_back(); }), 1, 0, "board has 5 cells, needs 6"},
      {"form", with([](LevelInfo& f) { f.m_Index = {1}; }), 1, 0, "colour 1 is missing from m_Index"},
      {"form", with([](LevelInfo& f) { f.m_Index = {1, 0, 1}; }), 1, 0, "lists colour 2 twice"},
      {"form", with([](LevelInfo& f) { f.m_ID = 7; }), 1, 0, "do not match the file name"},
      {"piece count", with([](LevelInfo&) {}), 0, 13, "outside the pack's 11 to 11"},
      {"play area", with([](LevelInfo& f) {
         f.m_Width = 14;
         // The 2 in the last cell makes the picture itself span 14 columns, one over the limit,
         // rather than end in blanks.
         f.m_Board = {1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 2};
       }), 1, 0, "more than 13 x 7"},
      {"own colour", with([](LevelInfo& f) {
         f.m_Width = 7;
         // The gap at column 3 splits colour 1 into two pieces of three cells, each large enough
         // by itself.
         f.m_Board = {1, 1, 1, 0, 1, 1, 1};
         f.m_Index = {0};
       }), 1, 0, "colour 1 is used by 2 pieces"},
      {"piece size", with([](LevelInfo& f) { f.m_Board = {1, 1, 2, 2, 2, 2}; }), 1, 0, "fewer than 3 cells"},
      {"balance", with([](LevelInfo& f) {
         f.m_Width = 13;
         // Three cells against ten, on a board exactly as wide as the play area allows.
         f.m_Board = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
       }), 1, 0, "piece sizes unbalanced"},
      // 12 is the last colour number: the tiles wrap it round to colour 0.
      {"colour range", with([](LevelInfo& f) {
         f.m_Board = {13, 13, 13, 2, 2, 2};
         // 12 stands for board number 13, so the list still matches the board and the number
         // itself is the fault.
         f.m_Index = {1, 12};
       }), 1, 0, "colour number 13 is above 12"},
      {"storage", [] { return LevelToJson(TallPiece()); }, 1, 0, "on 1080 x 1920 is below 0.6"},
      {"one solution", with([](LevelInfo& f) {
         f.m_Width = 8;
         // Triangles alternate along a row, so pieces starting at columns 0 and 4 have the same
         // shape and can swap places. In Sound() they start at 0 and 3, facing opposite ways, and
         // cannot.
         f.m_Board = {1, 1, 1, 1, 2, 2, 2, 2};
       }), 1, 0, "more than one solution"},
      {"storage order", with([](LevelInfo& f) { f.m_Index = {0, 1}; }), 1, 0, "reading order"},
  };
  for (const Case& c : cases) {
    Checker checker;
    checker.AddLevel(c.group, c.pack, 0, c.text());
    checker.Finish();
    EXPECT_TRUE(HasFault(checker, c.expected)) << c.rule << ": expected \"" << c.expected << "\", got\n"
                                               << Dump(checker);
    // Faults()[0] must not be read from an empty list; the expectation above has already failed in
    // that case.
    if (!checker.Faults().empty()) {
      // rfind from position 0 is a starts-with test: the first fault must open with the level's
      // name, such as "1-0-0: ".
      EXPECT_EQ(checker.Faults()[0].rfind(LevelName(c.group, c.pack, 0) + ": ", 0), 0u);
    }
  }
}

TEST(CheckerTest, PieceCountsMustNotFallWithinAPack) {
  LevelInfo three = Sound();
  three.m_Width = 9;
  three.m_Board = {1, 1, 1, 2, 2, 2, 3, 3, 3};
  three.m_Index = {2, 0, 1};
  Checker checker;
  three.m_ID = 0;
  checker.AddLevel(1, 0, 0, LevelToJson(three));
  LevelInfo two = Sound();
  // Has to equal the index given to AddLevel, or the level would also be faulted for not matching
  // its file name.
  two.m_ID = 1;
  checker.AddLevel(1, 0, 1, LevelToJson(two));
  checker.Finish();
  EXPECT_TRUE(HasFault(checker, "1-0-1: fewer pieces than the level before it")) << Dump(checker);
}

TEST(CheckerTest, RepeatedPictureIsFoundThroughRenamedColoursAndShifts) {
  LevelInfo moved = Sound();
  moved.m_ID = 1;
  moved.m_Width = 8;
  moved.m_Height = 2;
  // One row down and one column right keeps every triangle's orientation; the colours are swapped.
  moved.m_Board = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 1, 1, 1, 0};
  // Colour 2 now reads first, so {0, 1} is again the reverse of the reading order and keeps the
  // storage rule satisfied.
  moved.m_Index = {0, 1};
  Checker checker;
  checker.AddLevel(1, 0, 0, LevelToJson(Sound()));
  checker.AddLevel(1, 0, 1, LevelToJson(moved));
  checker.Finish();
  EXPECT_TRUE(HasFault(checker, "1-0-1: same board picture as 1-0-0")) << Dump(checker);
}

}  // namespace
}  // namespace pim
