// Choosing a language from what a device prefers, numbers written each language's way, and counted words.
#include <gtest/gtest.h>

#include "platform/text/language.h"

namespace pim {
namespace {

// Checks the language tables through three lists of cases: which language a device's preferences
// lead to, how numbers and percentages are written, and which plural form a count takes.
// Preferences are tried in order, and one that can't be matched is passed over: with nb-NO, sv,
// fr-CA and de, the third gives "fr" and the fourth is not reached. An empty list, or one with no
// match, ends in English. The number and plural cases find their language by tag and use the
// pointer unchecked, so each tag must exist.
TEST(LanguageTest, TheFirstPreferenceTheGameSpeaksWinsElseEnglish) {
  struct Case {
    std::vector<std::string> preferred;
    const char* chosen;
  };
  const Case cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"de-AT"}, "de"},
      {{"pt_BR.UTF-8@x"}, "pt-BR"},
      {{"pt-PT"}, "pt-BR"},
      {{"zh-TW"}, "zh-Hans"},
      {{"zh-Hans-CN"}, "zh-Hans"},
      {{"ja"}, "ja"},
      {{"nb-NO", "sv", "fr-CA", "de"}, "fr"},
      {{"C", "POSIX", "tr_TR"}, "tr"},
      {{"C.UTF-8"}, "en"},
      {{"en-GB"}, "en"},
      {{"EN-xa"}, "en-XA"},
      {{}, "en"},
      {{"", "xx"}, "en"},
  };
  for (const Case& c : cases) {
    // Compares the characters; a plain comparison of two C strings would compare addresses.
    EXPECT_STREQ(Language::Match(c.preferred).tag, c.chosen) << ::testing::PrintToString(c.preferred);
  }
}

TEST(LanguageTest, NumbersAsEachLanguageWritesThem) {
  struct Case {
    const char* tag;
    long long integer;
    const char* integerText;
    double percent;
    const char* percentText;
  };
  // Pairs worth keeping: Spanish leaves 1234 ungrouped but writes 12.345, 99.96 rounds up to a
  // third digit before the comma, and -0.04 rounds to zero without keeping its minus sign.
  const Case cases[] = {
      {"en", 1234567, "1,234,567", 1.25, "1.3%"},
      {"de", 1234, "1.234", 1.25, "1,3\u00A0%"},
      {"fr", 12345, "12\u202F345", 99.96, "100,0\u202F%"},
      {"es", 1234, "1234", 0.06, "0,1\u00A0%"},
      {"es", 12345, "12.345", 100, "100,0\u00A0%"},
      {"ru", -1234, "-1\u00A0234", 1.25, "1,3\u00A0%"},
      {"tr", 1000, "1.000", 1.25, "%1,3"},
      {"pl", 9999, "9999", 12.5, "12,5%"},
      {"pt-BR", 999, "999", 0, "0,0%"},
      {"ja", 1000, "1,000", -0.04, "0.0%"},
  };
  for (const Case& c : cases) {
    const Language& l = *Language::Find(c.tag);
    EXPECT_EQ(l.numbers.Integer(c.integer), c.integerText) << c.tag;
    EXPECT_EQ(l.numbers.Percent(c.percent, 1), c.percentText) << c.tag;
  }
  // The smallest long long has no positive twin, so negating it before grouping the digits would
  // overflow. It is written as a subtraction because 9223372036854775808 doesn't fit the type.
  EXPECT_EQ(Language::English().numbers.Integer(-9223372036854775807LL - 1), "-9,223,372,036,854,775,808");
}

TEST(LanguageTest, CountedWordsTakeTheFormOfTheirLanguage) {
  using F = PluralForm;
  struct Case {
    const char* tag;
    long long n;
    PluralForm form;
  };
  // Russian and Polish part ways at 21, One in the first and Many in the second. 11, 12 and 111
  // are Many in Russian although they end in 1 or 2.
  const Case cases[] = {
      {"en", 0, F::Other}, {"en", 1, F::One},    {"en", 2, F::Other},  {"fr", 0, F::One},    {"fr", 1, F::One},
      {"fr", 2, F::Other}, {"pt-BR", 0, F::One}, {"ru", 1, F::One},    {"ru", 21, F::One},   {"ru", 11, F::Many},
      {"ru", 2, F::Few},   {"ru", 24, F::Few},   {"ru", 12, F::Many},  {"ru", 5, F::Many},   {"ru", 111, F::Many},
      {"pl", 1, F::One},   {"pl", 21, F::Many},  {"pl", 22, F::Few},   {"pl", 14, F::Many},  {"pl", 0, F::Many},
      {"ja", 1, F::Other}, {"ko", 2, F::Other},  {"tr", 1, F::One},    {"id", 1, F::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(Language::Find(c.tag)->FormOf(c.n), c.form) << c.tag << " " << c.n;
}

}  // namespace
}  // namespace pim
