// Writing numbers by a language's rules.
#include "platform/text/number_format.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace pim {
namespace {

// Takes digits without a sign, since a minus would count as a digit and shift the groups. A
// separator goes wherever a multiple of three digits remains: "1234567" gets one before the 2 and
// one before the 5.
std::string Grouped(std::string digits, const NumberFormat& f) {
  // With a minimum of 5, 1234 stays whole and 12345 is grouped.
  if (static_cast<int>(digits.size()) < f.minGroupDigits) return digits;
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += f.group;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string NumberFormat::Integer(long long value) const {
  // The magnitude as unsigned, so the smallest value has one too.
  const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  return (value < 0 ? "-" : "") + Grouped(std::to_string(magnitude), *this);
}

// Works in whole units of the last place, so that rounding carries into the integer part: 9.96 at
// one place becomes 100 units, then "10.0".
std::string NumberFormat::Fixed(double value, int decimals) const {
  // NaN and the infinities are written as zero, since casting them to an integer below would be
  // undefined.
  if (!std::isfinite(value)) value = 0;
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::round(std::fabs(value) * scale);
  // Beyond this the value is held at the limit and written without decimals, which keeps the cast
  // to unsigned in range.
  if (scaled > 9e15) return Integer(value < 0 ? -9000000000000000ll : 9000000000000000ll);
  const auto units = static_cast<unsigned long long>(scaled);
  const auto whole = units / static_cast<unsigned long long>(scale);
  // The sign is dropped when everything rounds away: -0.04 at one place gives "0.0", not "-0.0".
  std::string out = (value < 0 && units != 0 ? "-" : "") + Grouped(std::to_string(whole), *this);
  if (decimals > 0) {
    std::string fraction = std::to_string(units % static_cast<unsigned long long>(scale));
    out += decimal;
    // to_string loses leading zeros, so they are put back: 1.05 at two places is 105 units, the
    // remainder 5, written "05".
    out += std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return out;
}

std::string NumberFormat::Percent(double value, int decimals) const {
  const std::string number = Fixed(value, decimals);
  const std::string_view pattern = percent;
  const std::size_t at = pattern.find("{n}");
  if (at == std::string_view::npos) return number + "%";
  return std::string(pattern.substr(0, at)) + number + std::string(pattern.substr(at + 3));
}

}  // namespace pim
