// What every fuzz target shares: a quiet log and a way to report a broken invariant as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/base/log.h"

namespace pim::fuzz {

// The log stays on, so its repeat counting runs too, but nothing reaches the terminal.
inline void QuietLog() {
  static const bool once = [] {
    Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)once;
}

// A broken invariant is a finding like a crash: libFuzzer keeps the input that led here.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace pim::fuzz
