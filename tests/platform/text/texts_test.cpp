// Texts in the language in use: filled in, counted, and in English wherever a table lacks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/base/utf8.h"
#include "platform/text/pseudo_language.h"
#include "platform/text/texts.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// The language, the resource root and the console switch are static and outlive a test, so
// TearDown puts them back for the tests that follow.
class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ofstream creates no directories, so the folder has to exist before WriteTable runs.
    std::filesystem::create_directories(dir.File("text"));
    Resources::SetRoot(dir.Path());
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Texts::Use(Language::English());
    Resources::SetRoot("");
    Log::SetConsoleEnabled(true);
  }
  // The stream is a temporary, closed at the end of the statement, so the table is on disk before
  // a following Texts::Use reads it.
  void WriteTable(const std::string& tag, const std::string& text) { std::ofstream(dir.File("text/" + tag + ".txt")) << text; }

  test::TempDir dir;
  CaptureLogSink log;
};

TEST_F(TextsTest, FillsValuesTheLanguagesWayAndPicksTheCountedForm) {
  WriteTable("ru",
             "shop.need.one = Нужна ещё {count} монета\n"
             "shop.need.few = Нужны ещё {count} монеты\n"
             "shop.need.many = Нужно ещё {count} монет\n"
             "result.progress = {value} пройдено, {pack}\n"
             "pack.classic = Классика {letter}\n");
  Texts::Use(*Language::Find("ru"));
  // The caller passes only the stem; the count picks the ending, so 3 reads shop.need.few.
  const auto need = [](long long n) { return Texts::Get("shop.need", std::vector{TextArg::Number("count", n)}); };
  EXPECT_EQ(need(1), "Нужна ещё 1 монета");
  EXPECT_EQ(need(3), "Нужны ещё 3 монеты");
  // In Russian 11 takes the "many" form although it ends in 1, while 1021 goes by its last two
  // digits, 21, and takes "one".
  EXPECT_EQ(need(11), "Нужно ещё 11 монет");
  EXPECT_EQ(need(1021), "Нужна ещё 1\u00A0021 монета");
  // The pack value is itself a key, and that key's text holds {letter}. The letter is given beside
  // it, so the values of the outer text must reach the inner one too.
  const LocalText progress{"result.progress",
                           {TextArg::Percent("value", 1.25, 1), TextArg::Key("pack", "pack.classic"), TextArg::Text("letter", "B")}};
  // Percent takes the number as shown, not a fraction: 1.25 with one decimal rounds up to 1,3. A
  // no-break space keeps the sign on the same line as its number.
  EXPECT_EQ(Texts::Resolve(progress), "1,3\u00A0% пройдено, Классика B");
  EXPECT_EQ(Texts::Resolve(LocalNumber(12345)), "12\u00A0345");
}

TEST_F(TextsTest, WhatATableLacksShowsInEnglishAndAKeyNoTableHasShowsItselfEachSaidOnce) {
  WriteTable("de", "menu.play = Spielen\nbroken line\n");
  Texts::Use(*Language::Find("de"));
  // Loading happens inside Use, so the table's faults are logged before any text is asked for.
  EXPECT_TRUE(log.ContainsError("Text table de, line 2: no '=' between a key and its text"));
  EXPECT_EQ(Texts::Get("menu.play"), "Spielen");
  EXPECT_EQ(Texts::Get("settings.language"), "Language");
  // The repeated lookup must return the same text without logging again, which the count of 1
  // below checks.
  EXPECT_EQ(Texts::Get("settings.language"), "Language");
  EXPECT_EQ(log.Count("No de text for settings.language; it shows in English"), 1);
  EXPECT_EQ(Texts::Get("no.such.key"), "no.such.key");
  EXPECT_EQ(Texts::Get("no.such.key"), "no.such.key");
  EXPECT_EQ(log.Count("No text for no.such.key"), 1);
}

TEST_F(TextsTest, AMissingTableLeavesEveryTextInEnglish) {
  const std::uint64_t before = Texts::Generation();
  Texts::Use(*Language::Find("it"));
  // Only a change is checked, not by how much: whoever keeps a looked-up text can compare
  // generations to see that it is stale.
  EXPECT_NE(Texts::Generation(), before) << "shown texts must be looked up again";
  EXPECT_TRUE(log.ContainsError("Text table it can't be read"));
  EXPECT_EQ(Texts::Get("settings.language"), "Language");
  // Number formats belong to the language, not its table, so Italian keeps its decimal comma even
  // while the words are English.
  EXPECT_EQ(Texts::Numbers().decimal, std::string(","));
}

TEST(PseudoLanguageTest, FortyPerCentLongerAccentedAndItsValuesLeftAsTheyAre) {
  struct Case {
    const char* english;
    const char* pseudo;
  };
  const Case cases[] = {
      {"Play", "[Pĺàý ë]"},
      {"Level {level}", "[Ĺévéĺ {level} ëxţ]"},
      {"Two\nlines", "[Ţŵö\nĺîñéš ëxţ]"},
      {"Watch a video to open it", "[Ŵàţçĥ à vîďéö ţö öpéñ îţ ëxţŕà ëxţ]"},
  };
  for (const Case& c : cases) {
    const std::string out = PseudoText(c.english);
    EXPECT_EQ(out, c.pseudo) << c.english;
    // Filled in, a value mostly shows a number of two digits; the brackets come on top.
    const std::size_t braces = std::string_view(c.english).find('{') == std::string_view::npos ? 0 : 5;
    // For "Level {level}", 13 codepoints less 5 leave 8, and 8 * 14 / 10 rounds down to 11. The
    // pseudo text has 19, less 5 and the 2 brackets: 12, which is enough.
    EXPECT_GE(utf8::CountCodepoints(out) - braces - 2, (utf8::CountCodepoints(c.english) - braces) * 14 / 10) << c.english;
  }
}

}  // namespace
}  // namespace pim

namespace pim {
namespace {

// The form a key names, if it is a counted one: "shop.need.few" -> "few".
std::string_view FormOf(std::string_view key) {
  // Only the part after the last dot counts, so "menu.play" has no form, nor does a key without a
  // dot. The result is a view into the key and must not outlive it.
  const std::size_t dot = key.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
  return last == "one" || last == "few" || last == "many" || last == "other" ? last : std::string_view();
}
// "shop.need.few" becomes "shop.need"; a key without a form is its own stem. A form is found only
// after a dot, so rfind can't fail here.
std::string_view StemOf(std::string_view key) { return FormOf(key).empty() ? key : key.substr(0, key.rfind('.')); }

// The shipped tables: each has a text for every English one, fills in the same values, has no key English
// lacks, and gives a counted text every form its language counts with.
TEST(ShippedTablesTest, EveryTableSaysEverythingEnglishSaysWithTheSameValues) {
  CaptureLogSink log;
  std::map<std::string, std::set<std::string>, std::less<>> english;  // stem -> the values its texts fill in
  for (const auto& [key, text] : Texts::English().entries()) {
    std::vector<std::string> names = TextTable::Placeholders(text);
    // The forms of one stem share a set, so a value named in just one of them still counts for the
    // stem.
    english[std::string(StemOf(key))].insert(names.begin(), names.end());
  }
  // With an empty English table the loops below would have nothing to compare and would pass.
  ASSERT_GT(english.size(), 80u);
  for (const Language& language : Language::All()) {
    // English is the measure itself, and the pseudo language is left out of the comparison.
    if (language == Language::English() || language.pseudo) continue;
    SCOPED_TRACE(language.tag);
    const TextTable table = Texts::Load(language);
    std::map<std::string, std::set<std::string>, std::less<>> own;
    std::map<std::string, std::set<std::string>, std::less<>> forms;
    for (const auto& [key, text] : table.entries()) {
      const std::string stem(StemOf(key));
      std::vector<std::string> names = TextTable::Placeholders(text);
      own[stem].insert(names.begin(), names.end());
      // Forms are gathered from the language's own keys, since it may count with other forms than
      // English does.
      if (!FormOf(key).empty()) forms[stem].insert(std::string(FormOf(key)));
      EXPECT_TRUE(english.count(stem)) << key << " is not one of English's";
    }
    for (const auto& [stem, names] : english) {
      auto it = own.find(stem);
      if (it == own.end()) {
        ADD_FAILURE() << "no text for " << stem;
        // Going on to the next stem lets one run list every missing text.
        continue;
      }
      // A counted text may leave {count} out where the form says it ("one more coin"); the others stay.
      std::set<std::string> wanted = names, got = it->second;
      // The count is dropped from both sides, so it may be missing from either without a failure.
      if (forms.count(stem)) {
        wanted.erase("count");
        got.erase("count");
      }
      EXPECT_EQ(got, wanted) << stem;
      if (!forms.count(stem)) continue;
      // Each count from 0 to 200 finds its form, or the "other" one.
      for (long long n = 0; n <= 200; ++n) {
        static const char* const kNames[] = {"one", "few", "many", "other"};
        // The names must stand in the order of the values FormOf returns, as the cast uses them as
        // an index.
        const char* form = kNames[static_cast<int>(language.FormOf(n))];
        EXPECT_TRUE(forms[stem].count(form) || forms[stem].count("other")) << stem << " for " << n;
      }
    }
  }
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << "every shipped table reads without a fault: " << log.Lines().front().text;
}

}  // namespace
}  // namespace pim
