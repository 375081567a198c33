// General date-and-time texts per culture, and picking the current culture.
#include "platform/io/culture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/log.h"

namespace pim {
namespace {

// Checks how each culture writes and reads a date with a time, and how the current culture is
// chosen. Formatting and parsing share one table, so each text must survive the round trip. The
// later tests change locale variables of the whole process, so their fixture saves these first and
// restores them afterwards.
TEST(Culture, FormatsAndParsesEachKnownCulture) {
  struct Case {
    const char* culture;
    DateTime time;
    const char* text;
  };
  // The rows differ in order, separator, padding and clock. In en-US, hour 0 is written 12 AM,
  // hour 12 is 12 PM and hour 13 is 1 PM; es-ES pads day and month but not the hour, giving
  // 05/03/2026 9:04:00.
  const Case cases[] = {
      {"en-US", {{2026, 12, 17}, 0, 0, 0}, "12/17/2026 12:00:00 AM"},
      {"en-US", {{2026, 3, 5}, 13, 7, 9}, "3/5/2026 1:07:09 PM"},
      {"en-US", {{2026, 3, 5}, 12, 0, 0}, "3/5/2026 12:00:00 PM"},
      {"en-US", {{2026, 3, 5}, 11, 59, 59}, "3/5/2026 11:59:59 AM"},
      {"en-GB", {{2026, 3, 5}, 0, 0, 0}, "05/03/2026 00:00:00"},
      {"de-DE", {{2026, 12, 17}, 23, 59, 59}, "17.12.2026 23:59:59"},
      {"fr-FR", {{2026, 12, 17}, 0, 0, 0}, "17/12/2026 00:00:00"},
      {"es-ES", {{2026, 3, 5}, 9, 4, 0}, "05/03/2026 9:04:00"},
      {"pt-BR", {{2026, 3, 5}, 18, 30, 0}, "05/03/2026 18:30:00"},
      {"ru-RU", {{2024, 2, 29}, 0, 0, 0}, "29.02.2024 0:00:00"},
      {"ja-JP", {{2026, 12, 17}, 0, 0, 0}, "2026/12/17 0:00:00"},
      {"zh-CN", {{2026, 3, 5}, 15, 0, 1}, "2026/3/5 15:00:01"},
      {"invariant", {{2026, 12, 17}, 0, 0, 0}, "12/17/2026 00:00:00"},
  };
  for (const Case& c : cases) {
    const Culture* culture = Culture::Find(c.culture);
    ASSERT_NE(culture, nullptr) << c.culture;
    EXPECT_EQ(culture->FormatGeneral(c.time), c.text) << c.culture;
    EXPECT_EQ(culture->ParseGeneral(c.text), c.time) << c.culture << " " << c.text;
  }
  // The table above names the same number of distinct cultures, so adding one to the library fails
  // here until this count is raised; give it a row as well.
  EXPECT_EQ(Culture::Known().size(), 10u);
}

TEST(Culture, RejectsGarbageAndOutOfRangeTexts) {
  struct Case {
    const char* culture;
    const char* text;
  };
  // Each row breaks one rule or more. 2026 is no leap year, so 2/29 fails; April has 30 days, so
  // 31/04 fails; a 12-hour clock runs from 1 to 12, so both 13 PM and 0 AM fail. Blanks at either
  // end, two-digit years, missing seconds and another culture's separators are refused too.
  const Case cases[] = {
      {"en-US", ""},
      {"en-US", "garbage"},
      {"en-US", "12/17/2026"},
      {"en-US", "12/17/2026 12:00:00 AM "},
      {"en-US", " 12/17/2026 12:00:00 AM"},
      {"en-US", "12/17/2026 12:00:00"},
      {"en-US", "12/17/2026 12:00:00 XM"},
      {"en-US", "13/17/2026 1:00:00 AM"},
      {"en-US", "2/29/2026 1:00:00 AM"},
      {"en-US", "12/17/2026 13:00:00 PM"},
      {"en-US", "12/17/2026 0:00:00 AM"},
      {"en-US", "12/17/2026 12:60:00 AM"},
      {"en-US", "12/17/2026 12:00:60 AM"},
      {"en-US", "123/17/2026 12:00:00 AM"},
      {"en-US", "12/17/26 12:00:00 AM"},
      {"de-DE", "17/12/2026 00:00:00"},
      {"de-DE", "17.12.2026 24:00:00"},
      {"de-DE", "7.12.2026 00:00:00"},
      {"de-DE", "12/17/2026 12:00:00 AM"},
      {"en-GB", "31/04/2026 00:00:00"},
      {"en-GB", "00/04/2026 00:00:00"},
      {"ja-JP", "2026/12/17 0:00"},
  };
  // The result of Find is used without a null check, so a row may only name a known culture.
  for (const Case& c : cases) EXPECT_FALSE(Culture::Find(c.culture)->ParseGeneral(c.text)) << c.culture << " " << c.text;
}

class CultureEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var : kVars) {
      const char* v = std::getenv(var);
      // An unset variable is kept as nullopt, so that TearDown unsets it again.
      m_Saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    // The bound 3 is the length of kVars, and m_Saved has the same order; a fourth variable needs
    // the bound raised, or it would not be restored.
    for (std::size_t i = 0; i < 3; ++i) Set(kVars[i], m_Saved[i] ? m_Saved[i]->c_str() : nullptr);
    // Comes after the variables are back, so a culture taken from the environment here does not
    // come from a test's values.
    Culture::SetCurrent("");
  }
  static void Set(const char* var, const char* value) {
    // An empty value unsets the variable just as null does, so the empty entries in the locale
    // table mean a variable that is absent.
    if (value && value[0] != '\0') {
      setenv(var, value, 1);
    } else {
      unsetenv(var);
    }
  }
  static constexpr const char* kVars[] = {"LC_ALL", "LC_TIME", "LANG"};
  std::vector<std::optional<std::string>> m_Saved;
};

TEST_F(CultureEnvironment, PicksTheCultureFromLocaleVariables) {
  struct Case {
    const char* all;
    const char* time;
    const char* lang;
    const char* expected;
  };
  // LC_ALL wins over LC_TIME, and LC_TIME over LANG. A C in LC_ALL gives en-US at once and does
  // not fall through to the German LANG. An unlisted region falls back on its language, de_AT to
  // de-DE, and an unknown language on en-US.
  const Case cases[] = {
      {"", "", "de_DE.UTF-8", "de-DE"},      {"", "fr_FR.UTF-8", "de_DE.UTF-8", "fr-FR"},
      {"ja_JP.eucJP", "fr_FR", "de_DE", "ja-JP"}, {"C", "", "de_DE.UTF-8", "en-US"},
      {"", "", "POSIX", "en-US"},            {"", "", "", "en-US"},
      {"", "", "de_AT.UTF-8@euro", "de-DE"}, {"", "", "xx_YY.UTF-8", "en-US"},
      {"", "", "pt_BR", "pt-BR"},            {"", "", "en_GB.UTF-8", "en-GB"},
  };
  for (const Case& c : cases) {
    Set("LC_ALL", c.all);
    Set("LC_TIME", c.time);
    Set("LANG", c.lang);
    EXPECT_EQ(Culture::FromEnvironment().Name(), c.expected) << c.all << "|" << c.time << "|" << c.lang;
  }
}

TEST_F(CultureEnvironment, SetCurrentTakesANameAndFallsBackToTheEnvironment) {
  // With the two stronger variables gone, LANG alone decides what the environment gives.
  Set("LC_ALL", nullptr);
  Set("LC_TIME", nullptr);
  Set("LANG", "ru_RU.UTF-8");
  // Lower case and an underscore still find de-DE.
  Culture::SetCurrent("de_de");
  EXPECT_EQ(Culture::Current().Name(), "de-DE");

  CaptureLogSink log;
  Culture::SetCurrent("tlh-Qaak");
  // An unknown name does not keep the de-DE chosen before; it drops back to the environment's
  // culture.
  EXPECT_EQ(Culture::Current().Name(), "ru-RU");
  EXPECT_TRUE(log.ContainsError("Unknown culture tlh-Qaak"));

  Culture::SetCurrent("");
  EXPECT_EQ(Culture::Current().Name(), "ru-RU");
}

}  // namespace
}  // namespace pim
