// Decoding and encoding UTF-8.
#include "platform/base/utf8.h"

#include <utility>

namespace pim::utf8 {
namespace {

// The code point a well-formed sequence at s[i] holds and its length; length 0 when malformed.
std::pair<char32_t, std::size_t> Decode(std::string_view s, std::size_t i) {
  // char may be signed; without the cast a byte such as 0xE2 would be negative, and the
  // comparisons and shifts below would go wrong.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return {c, 1};
  // The lead byte's top bits give the number of bytes after it: 110 means 1, 1110 means 2, 11110
  // means 3. A stray continuation byte matches none of them and is malformed.
  const std::size_t extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) return {kReplacement, 0};
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits. For E2 82 AC, cp goes from 0x2 to 0x82
  // to 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {kReplacement, 0};
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // kLeast refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 0};
  return {cp, extra + 1};
}

}  // namespace

char32_t Next(std::string_view s, std::size_t& i) {
  const auto [cp, length] = Decode(s, i);
  // Stepping one byte past a malformed sequence keeps callers' loops moving. i must be below
  // s.size() on entry.
  i += length == 0 ? 1 : length;
  return cp;
}

bool IsValid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = Decode(s, i).second;
    // Tested by length, not by code point, since a properly encoded U+FFFD is valid text.
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Picks the shortest form for the value: U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t CountCodepoints(std::string_view s) {
  std::size_t n = 0;
  // Each malformed byte counts as one, in step with what Next yields.
  for (std::size_t i = 0; i < s.size(); ++n) Next(s, i);
  return n;
}

}  // namespace pim::utf8
