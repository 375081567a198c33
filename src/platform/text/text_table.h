// One language's texts by key, read from a plain text file of our own:
//
//   # a comment; blank lines are skipped
//   menu.play = Play
//   hud.level = Level {level}            {name}: filled in by the game
//   shop.need.one = One more coin        a counted text: one key per form the language has
//   shop.need.other = {count} more coins     (.one, .few, .many, .other), chosen by {count}
//   tutorial.card = First line\nSecond   \n: a new line; \s: a space kept at either end; \\: a backslash
//
// A line that breaks these rules is skipped with a line saying why, and the rest of the table is kept.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pim {

class TextTable {
 public:
  // `problems` (when given) gets one line per line skipped: its number and why.
  static TextTable Parse(std::string_view text, std::vector<std::string>* problems = nullptr);

  const std::string* Find(std::string_view key) const;
  bool empty() const { return m_Texts.empty(); }
  std::size_t size() const { return m_Texts.size(); }
  const std::map<std::string, std::string, std::less<>>& entries() const { return m_Texts; }

  // Every code point the texts use, ascending, each once; texts whose key starts with `skipPrefix` left out.
  std::vector<char32_t> Codepoints(std::string_view skipPrefix = {}) const;
  // The names between braces in a text, in order: "{count} of {total}" -> count, total.
  static std::vector<std::string> Placeholders(std::string_view text);

 private:
  std::map<std::string, std::string, std::less<>> m_Texts;
};

}  // namespace pim
