// Looking through a level checker's fault lines in tests, and printing them when an expectation fails.
#pragma once

#include <string>

#include "rules/level_checker.h"

namespace pim::test {

inline bool HasFault(const Checker& checker, const std::string& text) {
  for (const std::string& f : checker.Faults())
    if (f.find(text) != std::string::npos) return true;
  return false;
}

inline std::string Dump(const Checker& checker) {
  std::string out;
  for (const std::string& f : checker.Faults()) out += f + "\n";
  return out;
}

}  // namespace pim::test
