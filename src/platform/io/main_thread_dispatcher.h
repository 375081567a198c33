// Hands work from other threads (service completions, child processes) to the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace pim {

class MainThreadDispatcher {
 public:
  // The dispatcher the frame loop drains.
  static MainThreadDispatcher& Main();

  // Callable from any thread. Wakes a main loop that sleeps for want of anything to do.
  void Post(std::function<void()> work);
  // What wakes the sleeping main loop (a window's backend pushes an event it waits for); called on the
  // posting thread, under the queue's lock, so it must be quick and post nothing. Empty: nothing to wake.
  void SetWaker(std::function<void()> waker);
  // Main thread only: runs what was queued before the call; work posted meanwhile waits for the next Drain.
  // Returns how many items ran.
  int Drain();
  bool Empty() const;

 private:
  mutable std::mutex m_Mutex;
  std::vector<std::function<void()>> m_Queue;
  std::vector<std::function<void()>> m_Running;  // kept between drains so a warm loop allocates nothing
  std::function<void()> m_Waker;
};

}  // namespace pim
