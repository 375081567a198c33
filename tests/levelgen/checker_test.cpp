// The checker rejects each kind of damaged level with a line that names the fault.
#include "lib/checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "lib/level_file.h"

namespace pim::levelgen {
namespace {

// A sound level of premium pack 0: two pieces, one solution, storage order not the reading order.
LevelFile Sound() {
  LevelFile f;
  f.pack = 0;
  f.id = 0;
  f.width = 6;
  f.height = 1;
  f.board = {1, 1, 1, 2, 2, 2};
  f.index = {1, 0};
  return f;
}

bool HasFault(const Checker& checker, const std::string& text) {
  for (const std::string& f : checker.Faults())
    if (f.find(text) != std::string::npos) return true;
  return false;
}

std::string Dump(const Checker& checker) {
  std::string out;
  for (const std::string& f : checker.Faults()) out += f + "\n";
  return out;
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
LevelFile TallPiece() {
  LevelFile f = Sound();
  f.width = 8;
  f.height = 7;
  f.board.assign(56, 0);
  for (int r = 0; r < 7; ++r) {
    f.board[static_cast<size_t>(r * 8 + r)] = 1;
    if (r < 6) f.board[static_cast<size_t>((r + 1) * 8 + r)] = 1;
  }
  for (int c = 1; c <= 5; ++c) f.board[static_cast<size_t>(c)] = 2;
  return f;
}

TEST(CheckerTest, RejectsEachDamage) {
  struct Case {
    const char* rule;
    std::function<std::string()> text;
    int group, pack;
    const char* expected;
  };
  auto with = [](std::function<void(LevelFile&)> damage) {
    return [damage] {
      LevelFile f = Sound();
      damage(f);
      return LevelToJson(f);
    };
  };
  const std::vector<Case> cases = {
      {"form", [] { return std::string("[1,2]"); }, 1, 0, "not a JSON object"},
      {"form", [] { return std::string(R"({"m_Pack":0,"m_ID":0,"m_Width":6,"m_Height":1,"m_Board":[1,1,1,2,2,2]})"); },
       1, 0, "missing key m_Index"},
      {"form", with([](LevelFile& f) { f.board.pop_back(); }), 1, 0, "fewer than m_Width x m_Height"},
      {"form", with([](LevelFile& f) { f.index = {1}; }), 1, 0, "colour 1 is missing from m_Index"},
      {"form", with([](LevelFile& f) { f.index = {1, 0, 1}; }), 1, 0, "lists colour 2 twice"},
      {"form", with([](LevelFile& f) { f.id = 7; }), 1, 0, "do not match the file name"},
      {"piece count", with([](LevelFile&) {}), 0, 13, "outside the pack's 11 to 11"},
      {"play area", with([](LevelFile& f) {
         f.width = 14;
         f.board = {1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 2};
       }), 1, 0, "more than 13 x 7"},
      {"own colour", with([](LevelFile& f) {
         f.width = 7;
         f.board = {1, 1, 1, 0, 1, 1, 1};
         f.index = {0};
       }), 1, 0, "colour 1 is used by 2 pieces"},
      {"piece size", with([](LevelFile& f) { f.board = {1, 1, 2, 2, 2, 2}; }), 1, 0, "fewer than 3 cells"},
      {"balance", with([](LevelFile& f) {
         f.width = 13;
         f.board = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
       }), 1, 0, "piece sizes unbalanced"},
      {"colour range", with([](LevelFile& f) {
         f.board = {12, 12, 12, 2, 2, 2};
         f.index = {1, 11};
       }), 1, 0, "colour number 12 is above 11"},
      {"storage", [] { return LevelToJson(TallPiece()); }, 1, 0, "on 1080 x 1920 is below 0.6"},
      {"one solution", with([](LevelFile& f) {
         f.width = 8;
         f.board = {1, 1, 1, 1, 2, 2, 2, 2};
       }), 1, 0, "more than one solution"},
      {"storage order", with([](LevelFile& f) { f.index = {0, 1}; }), 1, 0, "reading order"},
  };
  for (const Case& c : cases) {
    Checker checker;
    checker.AddLevel(c.group, c.pack, 0, c.text());
    checker.Finish();
    EXPECT_TRUE(HasFault(checker, c.expected)) << c.rule << ": expected \"" << c.expected << "\", got\n"
                                               << Dump(checker);
    if (!checker.Faults().empty()) {
      EXPECT_EQ(checker.Faults()[0].rfind(LevelName(c.group, c.pack, 0) + ": ", 0), 0u);
    }
  }
}

TEST(CheckerTest, PieceCountsMustNotFallWithinAPack) {
  LevelFile three = Sound();
  three.width = 9;
  three.board = {1, 1, 1, 2, 2, 2, 3, 3, 3};
  three.index = {2, 0, 1};
  Checker checker;
  three.id = 0;
  checker.AddLevel(1, 0, 0, LevelToJson(three));
  LevelFile two = Sound();
  two.id = 1;
  checker.AddLevel(1, 0, 1, LevelToJson(two));
  checker.Finish();
  EXPECT_TRUE(HasFault(checker, "1-0-1: fewer pieces than the level before it")) << Dump(checker);
}

TEST(CheckerTest, RepeatedPictureIsFoundThroughRenamedColoursAndShifts) {
  LevelFile moved = Sound();
  moved.id = 1;
  moved.width = 8;
  moved.height = 2;
  // One row down and one column right keeps every triangle's orientation; the colours are swapped.
  moved.board = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 1, 1, 1, 0};
  moved.index = {0, 1};
  Checker checker;
  checker.AddLevel(1, 0, 0, LevelToJson(Sound()));
  checker.AddLevel(1, 0, 1, LevelToJson(moved));
  checker.Finish();
  EXPECT_TRUE(HasFault(checker, "1-0-1: same board picture as 1-0-0")) << Dump(checker);
}

}  // namespace
}  // namespace pim::levelgen
