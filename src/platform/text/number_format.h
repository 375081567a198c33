// Numbers as a language writes them: its decimal mark, its thousands separator and where the percent sign goes.
#pragma once

#include <string>

namespace pim {

struct NumberFormat {
  const char* decimal = ".";
  const char* group = ",";      // between thousands; UTF-8, a no-break space in some languages
  int minGroupDigits = 4;       // a number of fewer digits is written without separators (Spanish: 5)
  const char* percent = "{n}%"; // where the number goes beside the sign

  std::string Integer(long long value) const;
  // Rounded half away from zero to `decimals` places, so 1.25 reads 1.3 at one place.
  std::string Fixed(double value, int decimals) const;
  std::string Percent(double value, int decimals) const;
};

}  // namespace pim
