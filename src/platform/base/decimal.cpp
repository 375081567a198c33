/*
 * Converts doubles to and from text through snprintf and strtod, swapping the C locale's point for
 * '.' on the way out and back on the way in.
 */
#include "platform/base/decimal.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pim {
namespace {

char LocalePoint() {
  const std::lconv* conv = std::localeconv();
  return conv && conv->decimal_point && conv->decimal_point[0] ? conv->decimal_point[0] : '.';
}

}  // namespace

std::string FormatDecimal(double value, bool scientific, int decimals) {
  char text[400];
  // The longest text fits: -DBL_MAX at 40 decimals takes 1 + 309 + 1 + 40 = 351 characters.
  const int n = std::snprintf(text, sizeof text, scientific ? "%.*e" : "%.*f", std::clamp(decimals, 0, 40), value);
  std::string out(text, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof text) - 1)));
  std::replace(out.begin(), out.end(), LocalePoint(), '.');
  return out;
}

std::optional<double> ParseDecimal(std::string_view text) {
  // Only what a plain decimal is made of; strtod would take more (spaces, hex, inf, nan).
  if (text.empty() || text.size() > 64) return std::nullopt;
  bool digit = false;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
    else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return std::nullopt;
  }
  if (!digit) return std::nullopt;
  std::string local(text);
  // Under a comma locale "0.5" must become "0,5", or strtod would stop after the 0.
  std::replace(local.begin(), local.end(), '.', LocalePoint());
  char* end = nullptr;
  const double value = std::strtod(local.c_str(), &end);
  // "1e3-" stops short of the end and "1e999" overflows to infinity, so both give none.
  if (end != local.c_str() + local.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pim
