// The languages the game speaks: each with its tag, its name in its own words, how it writes numbers and how
// it counts things, and the choice of one from what a device prefers.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/number_format.h"

namespace pim {

// Which form of a counted word a number takes ("1 coin", "2 coins"; Russian and Polish have three).
enum class PluralForm { One, Few, Many, Other };
enum class PluralRule { OneOther, ZeroOneOther, EastSlavic, Polish, None };

struct Language {
  const char* tag;      // BCP 47; its table is resources/text/<tag>.txt
  const char* ownName;  // as the settings' list shows it
  NumberFormat numbers;
  PluralRule plural = PluralRule::OneOther;
  // Made from English at run time to try layouts with longer texts; never offered to a player.
  bool pseudo = false;

  PluralForm FormOf(long long count) const;
  bool operator==(const Language& other) const { return std::string_view(tag) == other.tag; }

  // English first, then the rest in the order the settings list them; the pseudo-language last.
  static std::span<const Language> All();
  static const Language& English();
  static const Language& Pseudo();
  // The language with this tag, compared without case and with "_" for "-"; null when the game lacks it.
  static const Language* Find(std::string_view tag);
  // The language of a locale: its exact tag, else the same language in another region or script; null when
  // the game does not speak it.
  static const Language* Matching(std::string_view locale);
  // The first of a device's preferred locales ("de-AT", "pt_BR.UTF-8", "zh-Hant-TW") that the game speaks:
  // its exact tag, else the same language in another region or script. English when none is.
  static const Language& Match(std::span<const std::string> preferred);
};

// The face (in resources/fonts) that draws a language's script where the typeface has no glyphs, cut from
// Noto Sans CJK when the game is built; none for the languages the typeface writes.
const char* ScriptFaceFile(const Language& language);

// A locale as a device names it, made a tag: "de_DE.UTF-8@euro" -> "de-DE"; "C" and "POSIX" -> "".
std::string LocaleTag(std::string_view locale);

}  // namespace pim
