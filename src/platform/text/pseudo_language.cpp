// Accenting and lengthening English.
#include "platform/text/pseudo_language.h"

#include <cmath>
#include <iterator>

#include "platform/base/utf8.h"

namespace pim {
namespace {

// One accented look-alike per ASCII letter, from Latin-1 and Latin Extended-A; letters without one stay.
const char* const kLower[26] = {"à", "b", "ç", "ď", "é", "f", "ğ", "ĥ", "î", "ĵ", "ķ", "ĺ", "m",
                                "ñ", "ö", "p", "q", "ř", "š", "ţ", "û", "v", "ŵ", "x", "ý", "ž"};
const char* const kUpper[26] = {"Å", "B", "Ç", "Ď", "É", "F", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ĺ", "M",
                                "Ñ", "Ö", "P", "Q", "Ř", "Š", "Ţ", "Û", "V", "Ŵ", "X", "Ý", "Ž"};
// Padding in words, so that a long text can still break into lines.
const char* const kFiller[] = {"ë", "x", "ţ", "ŕ", "à", " "};

}  // namespace

std::string PseudoText(std::string_view english) {
  std::string out = "[";
  std::size_t length = 2;  // the brackets
  for (std::size_t i = 0; i < english.size();) {
    const char c = english[i];
    if (c == '{') {
      // A value the game fills in stays as it is; most are a number or two long.
      const std::size_t close = english.find('}', i);
      const std::size_t end = close == std::string_view::npos ? english.size() : close + 1;
      out.append(english.substr(i, end - i));
      length += 2;
      i = end;
      continue;
    }
    if (c >= 'a' && c <= 'z') {
      out += kLower[c - 'a'];
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out += kUpper[c - 'A'];
      ++i;
    } else {
      utf8::Append(out, utf8::Next(english, i));
    }
    ++length;
  }
  // Forty per cent more than the text itself, in words of the padding.
  const std::size_t source = length - 2;
  const auto padding = static_cast<std::size_t>(std::ceil(static_cast<double>(source) * 0.4));
  if (padding > 1) {
    out += ' ';
    for (std::size_t k = 0; k + 1 < padding; ++k) out += kFiller[k % std::size(kFiller)];
  }
  out += ']';
  return out;
}

TextTable PseudoTable(const TextTable& english) {
  std::string source;
  for (const auto& [key, text] : english.entries()) {
    std::string line = PseudoText(text);
    std::string escaped;
    for (char c : line) {
      if (c == '\n') escaped += "\\n";
      else if (c == '\\') escaped += "\\\\";
      else escaped += c;
    }
    source += key + " = " + escaped + "\n";
  }
  return TextTable::Parse(source);
}

}  // namespace pim
