// Counts heap allocations of the whole program, so a benchmark can report how many a frame makes.
// Include it in exactly one file of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace pim::bench {
inline std::atomic<long long> g_Allocations{0};
inline long long Allocations() { return g_Allocations.load(std::memory_order_relaxed); }
}  // namespace pim::bench

// Out of line, so the compiler never pairs an inlined malloc with an inlined free and warns.
__attribute__((noinline)) void* operator new(std::size_t size) {
  pim::bench::g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
