// Texts in the language in use: filled in, counted, and in English wherever a table lacks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/base/utf8.h"
#include "platform/text/pseudo_language.h"
#include "platform/text/texts.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.File("text"));
    Resources::SetRoot(dir.Path());
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Texts::Use(Language::English());
    Resources::SetRoot("");
    Log::SetConsoleEnabled(true);
  }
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
  const auto need = [](long long n) { return Texts::Get("shop.need", std::vector{TextArg::Number("count", n)}); };
  EXPECT_EQ(need(1), "Нужна ещё 1 монета");
  EXPECT_EQ(need(3), "Нужны ещё 3 монеты");
  EXPECT_EQ(need(11), "Нужно ещё 11 монет");
  EXPECT_EQ(need(1021), "Нужна ещё 1\u00A0021 монета");
  const LocalText progress{"result.progress",
                           {TextArg::Percent("value", 1.25, 1), TextArg::Key("pack", "pack.classic"), TextArg::Text("letter", "B")}};
  EXPECT_EQ(Texts::Resolve(progress), "1,3\u00A0% пройдено, Классика B");
  EXPECT_EQ(Texts::Resolve(LocalNumber(12345)), "12\u00A0345");
}

TEST_F(TextsTest, WhatATableLacksShowsInEnglishAndAKeyNoTableHasShowsItselfEachSaidOnce) {
  WriteTable("de", "menu.play = Spielen\nbroken line\n");
  Texts::Use(*Language::Find("de"));
  EXPECT_TRUE(log.ContainsError("Text table de, line 2: no '=' between a key and its text"));
  EXPECT_EQ(Texts::Get("menu.play"), "Spielen");
  EXPECT_EQ(Texts::Get("settings.language"), "Language");
  EXPECT_EQ(Texts::Get("settings.language"), "Language");
  EXPECT_EQ(log.Count("No de text for settings.language; it shows in English"), 1);
  EXPECT_EQ(Texts::Get("no.such.key"), "no.such.key");
  EXPECT_EQ(Texts::Get("no.such.key"), "no.such.key");
  EXPECT_EQ(log.Count("No text for no.such.key"), 1);
}

TEST_F(TextsTest, AMissingTableLeavesEveryTextInEnglish) {
  const std::uint64_t before = Texts::Generation();
  Texts::Use(*Language::Find("it"));
  EXPECT_NE(Texts::Generation(), before) << "shown texts must be looked up again";
  EXPECT_TRUE(log.ContainsError("Text table it can't be read"));
  EXPECT_EQ(Texts::Get("settings.language"), "Language");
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
    EXPECT_GE(utf8::CountCodepoints(out) - braces - 2, (utf8::CountCodepoints(c.english) - braces) * 14 / 10) << c.english;
  }
}

}  // namespace
}  // namespace pim
