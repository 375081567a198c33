// The texts the player reads, in the language in use: looked up by key in that language's table, with
// English (built into the program from resources/text/en.txt) for any text a table lacks.
//
//   Texts::Use(*Language::Find("de"));
//   label->SetText(LocalText{"hud.level", {TextArg::Number("level", 12)}});   // "Level 12"
//   Texts::Get("menu.play");                                                  // "Spielen"
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/language.h"
#include "platform/text/local_text.h"
#include "platform/text/text_table.h"

namespace pim {

class Texts {
 public:
  static const Language& Current();
  // Makes `language` the one texts come from. Its table is read from resources/text/<tag>.txt (the
  // pseudo-language is made from English); a missing or damaged table is said in the log, and whatever it
  // lacks is shown in English.
  static void Use(const Language& language);
  // Moves on with every Use: whatever shows a looked-up text looks it up again when this has moved.
  static std::uint64_t Generation();

  // The text of `key` filled with `args`. A counted text takes the form its {count} asks for. A key no table
  // has shows as itself, said once in the log.
  static std::string Get(std::string_view key, std::span<const TextArg> args = {});
  static std::string Resolve(const LocalText& text);
  static const NumberFormat& Numbers() { return Current().numbers; }

  // Every code point the game may draw for the texts in use: the table's, English's (for what it lacks) and
  // the numbers'; not the web page's own words (keys "web."), which the browser draws.
  static std::vector<char32_t> Codepoints();

  static const TextTable& English();
  // The table of any language as the game would read it; for checks across languages.
  static TextTable Load(const Language& language);
};

}  // namespace pim
