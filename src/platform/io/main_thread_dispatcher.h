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

  // Callable from any thread.
  void Post(std::function<void()> work);
  // Main thread only: runs what was queued before the call; work posted meanwhile waits for the next Drain.
  // Returns how many items ran.
  int Drain();
  bool Empty() const;

 private:
  mutable std::mutex m_Mutex;
  std::vector<std::function<void()>> m_Queue;
  std::vector<std::function<void()>> m_Running;  // kept between drains so a warm loop allocates nothing
};

}  // namespace pim
