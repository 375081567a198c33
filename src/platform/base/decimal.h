// Decimal numbers as text with '.' as the point, whatever locale the C library was given: on printf and
// strtod rather than the C++ streams, whose locale machinery is a large part of the browser build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pim {

// `decimals` digits after the point; scientific gives d.ddde+XX.
std::string FormatDecimal(double value, bool scientific, int decimals);

// The whole text as one finite number (12, -0.5, 1e3), or none: no spaces around it, no hex, no inf or nan.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace pim
