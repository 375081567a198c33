// UTF-8 read one code point at a time, and written back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pim::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point at s[i], moving i past it; a malformed or cut-off sequence yields U+FFFD and moves one byte.
char32_t Next(std::string_view s, std::size_t& i);
// Whether every byte belongs to a well-formed sequence (no surrogates, nothing past U+10FFFF, no overlong forms).
bool IsValid(std::string_view s);
void Append(std::string& out, char32_t cp);
std::size_t CountCodepoints(std::string_view s);

}  // namespace pim::utf8
