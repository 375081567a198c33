// Reading and writing level addresses.
#include "rules/level_address.h"

#include <charconv>

namespace pim {
namespace {

// Turns text such as "0-3-12" into three numbers and back: Parse cuts at the first two dashes, and
// ParsePart accepts a part only if from_chars uses up all of it, so a third dash lands in the last
// part and is refused.
bool ParsePart(std::string_view text, int high, int& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0 && out <= high;
}

}  // namespace

std::optional<LevelAddress> LevelAddress::Parse(std::string_view text) {
  const std::size_t a = text.find('-');
  // A missing first dash passes npos on, so one test covers both.
  const std::size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  LevelAddress at;
  if (!ParsePart(text.substr(0, a), 1, at.group) || !ParsePart(text.substr(a + 1, b - a - 1), 99, at.pack) ||
      !ParsePart(text.substr(b + 1), 79, at.level))
    return std::nullopt;
  return at;
}

std::string LevelAddress::ToString() const {
  return std::to_string(group) + "-" + std::to_string(pack) + "-" + std::to_string(level);
}

}  // namespace pim
