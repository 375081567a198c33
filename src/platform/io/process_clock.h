// How long this process has run, counted from the moment the operating system started it.
#pragma once

// Header only: the start-up yardstick in bench/ measures the same way without linking the game.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#elif defined(__linux__)
#include <unistd.h>
#endif

namespace pim {

class ProcessClock {
 public:
  // Seconds since the process began. On Linux and Android that is the start the kernel records, kept in
  // ticks of 10 ms, so the figure can be up to one tick long, never short; in a browser it is the page's
  // time origin; elsewhere it is the moment the program was loaded.
  static double SinceStart() {
#if defined(__EMSCRIPTEN__)
    return emscripten_get_now() / 1000.0;
#else
#if defined(__linux__)
    const double start = KernelStartSeconds();
    timespec now{};
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
      return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
    }
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s_Loaded).count();
#endif
  }

 private:
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Field 22 of /proc/self/stat: clock ticks from boot to the start, on the clock CLOCK_BOOTTIME reads.
  static double KernelStartSeconds() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char line[1024];
    const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = '\0';
    // The command name in parentheses may hold spaces; the fields after its closing one are plain.
    const char* p = std::strrchr(line, ')');
    if (!p) return -1;
    for (int field = 3; field <= 22; ++field) {  // after the loop p + 1 starts field 22
      p = std::strchr(p + 1, ' ');
      if (!p) return -1;
    }
    char* end = nullptr;
    const unsigned long long ticks = std::strtoull(p + 1, &end, 10);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (end == p + 1 || perSecond <= 0) return -1;
    return static_cast<double>(ticks) / static_cast<double>(perSecond);
  }
#endif
  static inline const std::chrono::steady_clock::time_point s_Loaded = std::chrono::steady_clock::now();
};

}  // namespace pim
