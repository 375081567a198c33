// Reading a table of texts: what is kept, and what is skipped with the line and the reason.
#include <gtest/gtest.h>

#include "platform/text/text_table.h"

namespace pim {
namespace {

TEST(TextTableTest, KeepsGoodLinesAndSaysWhichLinesItSkipsAndWhy) {
  std::vector<std::string> problems;
  // In the literal, "\\n" puts a backslash and an n into the table, while "\n" ends a line. The
  // byte C3 must be followed by a continuation byte, which 28 is not, so that text fails as UTF-8.
  const TextTable t = TextTable::Parse(
      "\xEF\xBB\xBF# a comment\n"
      "menu.play = Spielen\n"
      "\n"
      "  hud.level=Level {level}  \r\n"
      "card.two = Erste\\nZweite \\\\ Ende\\s\n"
      "no equals sign\n"
      "Bad Key = x\n"
      "menu.play = second\n"
      "empty =   \n"
      "escape = a\\tb\n"
      "broken = \xC3\x28\n"
      "last.line = without a newline",
      &problems);
  EXPECT_EQ(*t.Find("menu.play"), "Spielen") << "the first of two keeps its place";
  EXPECT_EQ(*t.Find("hud.level"), "Level {level}");
  EXPECT_EQ(*t.Find("card.two"), "Erste\nZweite \\ Ende ") << "an end space kept by its escape";
  EXPECT_EQ(*t.Find("last.line"), "without a newline");
  // The four are menu.play, hud.level, card.two and last.line.
  EXPECT_EQ(t.size(), 4u);
  const std::vector<std::string> expected = {
      "line 6: no '=' between a key and its text",
      "line 7: a key is made of a-z, 0-9, '_', '-' and '.'",
      "line 8: menu.play comes twice; the first is kept",
      "line 9: empty has no text",
      "line 10: the text of escape has an escape other than \\n, \\s and \\\\",
      "line 11: the text of broken is not UTF-8",
  };
  EXPECT_EQ(problems, expected);
}

TEST(TextTableTest, CodepointsAndPlaceholders) {
  const TextTable t = TextTable::Parse("a = Ça\nb = aé\n");
  // Each character is listed once, in code order: the a of both texts comes first.
  EXPECT_EQ(t.Codepoints(), (std::vector<char32_t>{U'a', U'Ç', U'é'}));
  // A name with spaces and an unclosed brace are passed over.
  EXPECT_EQ(TextTable::Placeholders("{count} of {total}, {not a name} {"), (std::vector<std::string>{"count", "total"}));
}

}  // namespace
}  // namespace pim
