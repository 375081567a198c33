// How tests wait on other threads and real sockets: for an event, never for a time. The limits here are
// guards against a hang, far past what any load makes a wait take; no test asserts a duration.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/io/main_thread_dispatcher.h"

namespace pim::test {

// A wait on another thread that lasts this long has hung.
inline constexpr std::chrono::seconds kHangGuard{120};
// The timeout of a request that must be answered, in the milliseconds the clients take.
inline constexpr int kAnsweredTimeoutMs = static_cast<int>(std::chrono::milliseconds(kHangGuard).count());
// A server holds an answer this long, or until it stops: one that never comes while the test runs.
inline constexpr std::chrono::hours kNeverAnswered{1};
// The timeout of a request that must time out, against a server that never answers.
inline constexpr int kTimingOutMs = 50;

// Waits, without draining anything, until done() holds; false once the guard is passed.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds guard = kHangGuard) {
  const auto until = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Drains the main-thread dispatcher, as frames do, until done() holds; false once the guard is passed.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard = kHangGuard) {
  const auto until = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    if (MainThreadDispatcher::Main().Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace pim::test
