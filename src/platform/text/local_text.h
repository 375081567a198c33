// A text named by what it is for, with the values it is filled with, so that it can be shown again in
// whatever language the player picks next.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pim {

struct TextArg {
  enum class Kind { Number, Percent, Text, Key };
  std::string name;
  Kind kind = Kind::Text;
  long long number = 0;  // Number
  double value = 0;      // Percent, with `decimals` places
  int decimals = 0;
  std::string text;      // Text as it is, or the key of another text (which may use the same values)

  // A count is written with the language's thousands and picks the form of a counted text.
  static TextArg Number(std::string name, long long n) { return {std::move(name), Kind::Number, n, 0, 0, {}}; }
  static TextArg Percent(std::string name, double v, int decimals) { return {std::move(name), Kind::Percent, 0, v, decimals, {}}; }
  static TextArg Text(std::string name, std::string text) { return {std::move(name), Kind::Text, 0, 0, 0, std::move(text)}; }
  static TextArg Key(std::string name, std::string key) { return {std::move(name), Kind::Key, 0, 0, 0, std::move(key)}; }

  bool operator==(const TextArg&) const = default;
};

struct LocalText {
  std::string key;  // empty: the first value alone, written the language's way (a number, a percentage)
  std::vector<TextArg> args;

  bool empty() const { return key.empty() && args.empty(); }
  bool operator==(const LocalText&) const = default;
};

// The text of a key, filled with these values: Tr("hud.level", {TextArg::Number("level", 5)}).
inline LocalText Tr(std::string key, std::vector<TextArg> args = {}) { return {std::move(key), std::move(args)}; }

// A number alone, as the language writes it.
inline LocalText LocalNumber(long long n) { return {{}, {TextArg::Number("n", n)}}; }

}  // namespace pim
