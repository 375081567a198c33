// The table of languages, their plural rules, and matching a device's preferences.
#include "platform/text/language.h"

#include <array>

namespace pim {
namespace {

// A no-break space between a number and its sign or its thousands; French uses the narrow one.
#define NBSP "\u00A0"
#define NNBSP "\u202F"

// The order matters: English() takes the first entry and Pseudo() the last, so a new language goes
// between them. The braces after the names hold the decimal mark, the thousands separator, the
// fewest digits that get separators and the percent pattern, in the order of NumberFormat's
// fields.
const std::array kLanguages = {
    Language{"en", "English", {".", ",", 4, "{n}%"}, PluralRule::OneOther},
    Language{"es", "Español", {",", ".", 5, "{n}" NBSP "%"}, PluralRule::OneOther},
    Language{"pt-BR", "Português (Brasil)", {",", ".", 4, "{n}%"}, PluralRule::ZeroOneOther},
    Language{"fr", "Français", {",", NNBSP, 4, "{n}" NNBSP "%"}, PluralRule::ZeroOneOther},
    Language{"de", "Deutsch", {",", ".", 4, "{n}" NBSP "%"}, PluralRule::OneOther},
    Language{"it", "Italiano", {",", ".", 4, "{n}%"}, PluralRule::OneOther},
    Language{"ru", "Русский", {",", NBSP, 4, "{n}" NBSP "%"}, PluralRule::EastSlavic},
    Language{"tr", "Türkçe", {",", ".", 4, "%{n}"}, PluralRule::OneOther},
    Language{"pl", "Polski", {",", NBSP, 5, "{n}%"}, PluralRule::Polish},
    Language{"id", "Bahasa Indonesia", {",", ".", 4, "{n}%"}, PluralRule::None},
    Language{"ja", "日本語", {".", ",", 4, "{n}%"}, PluralRule::None},
    Language{"ko", "한국어", {".", ",", 4, "{n}%"}, PluralRule::None},
    Language{"zh-Hans", "简体中文", {".", ",", 4, "{n}%"}, PluralRule::None},
    Language{"en-XA", "[Pšéûðö]", {".", ",", 4, "{n}%"}, PluralRule::OneOther, true},
};

// Folds ASCII only, whatever the C locale, which is enough for language tags: "PT_br" and "pt-BR"
// compare equal.
char Fold(char c) { return c == '_' ? '-' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTag(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// Without a separator find_first_of gives npos and substr keeps the whole tag, so "de" is its own
// primary subtag.
std::string_view PrimarySubtag(std::string_view tag) { return tag.substr(0, tag.find_first_of("-_")); }

}  // namespace

// Picks the form by the size of the count alone; the sign plays no part, so -1 takes the same form
// as 1.
PluralForm Language::FormOf(long long count) const {
  // Negating after the cast to unsigned keeps the smallest long long defined, where a plain -count
  // would overflow.
  const unsigned long long n = count < 0 ? 0ull - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
  const unsigned long long tens = n % 10, hundreds = n % 100;
  // The last digit decides except in the teens: 22 and 104 end in the few form, while 12 and 112
  // do not and fall to Many.
  const bool fewEnding = tens >= 2 && tens <= 4 && !(hundreds >= 12 && hundreds <= 14);
  switch (plural) {
    case PluralRule::OneOther: return n == 1 ? PluralForm::One : PluralForm::Other;
    case PluralRule::ZeroOneOther: return n <= 1 ? PluralForm::One : PluralForm::Other;
    case PluralRule::EastSlavic:
      // 1, 21 and 101 take One, but 11 and 111 go on to Many. Polish below gives One to 1 alone,
      // so 21 is Many there.
      if (tens == 1 && hundreds != 11) return PluralForm::One;
      return fewEnding ? PluralForm::Few : PluralForm::Many;
    case PluralRule::Polish:
      if (n == 1) return PluralForm::One;
      return fewEnding ? PluralForm::Few : PluralForm::Many;
    case PluralRule::None: return PluralForm::Other;
  }
  return PluralForm::Other;
}

std::span<const Language> Language::All() { return kLanguages; }
const Language& Language::English() { return kLanguages.front(); }

// The tag is compared exactly, as the table writes it. Null means that no extra face is needed, so
// a caller has to check before using the name.
const char* ScriptFaceFile(const Language& language) {
  const std::string_view tag = language.tag;
  if (tag == "ja") return "NotoSansCJK-Bold-ja.otf";
  if (tag == "ko") return "NotoSansCJK-Bold-ko.otf";
  if (tag == "zh-Hans") return "NotoSansCJK-Bold-zh-Hans.otf";
  return nullptr;
}
const Language& Language::Pseudo() { return kLanguages.back(); }

const Language* Language::Find(std::string_view tag) {
  for (const Language& l : kLanguages)
    if (SameTag(l.tag, tag)) return &l;
  return nullptr;
}

const Language* Language::Matching(std::string_view locale) {
  const std::string tag = LocaleTag(locale);
  if (tag.empty()) return nullptr;
  if (const Language* exact = Find(tag)) return exact;
  // The first entry with the same primary subtag wins, so "pt-PT" finds pt-BR and "zh-Hant-TW"
  // finds zh-Hans. The pseudo-language is passed over here, as it shares "en" with English.
  for (const Language& l : kLanguages)
    if (!l.pseudo && SameTag(PrimarySubtag(l.tag), PrimarySubtag(tag))) return &l;
  return nullptr;
}

// The device's order outranks closeness: for "de-AT" followed by "fr", German is returned though
// French would match exactly.
const Language& Language::Match(std::span<const std::string> preferred) {
  for (const std::string& wanted : preferred)
    if (const Language* l = Matching(wanted)) return *l;
  return English();
}

std::string LocaleTag(std::string_view locale) {
  // Cuts the encoding and the modifier first, so that "C.UTF-8" is also recognised as "C" on the
  // next line.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale == "C" || locale == "POSIX") return {};
  std::string tag(locale);
  for (char& c : tag)
    if (c == '_') c = '-';
  return tag;
}

}  // namespace pim
