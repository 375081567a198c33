// A mutex-guarded queue swapped out once a frame.
#include "platform/io/main_thread_dispatcher.h"

namespace pim {

MainThreadDispatcher& MainThreadDispatcher::Main() {
  static MainThreadDispatcher dispatcher;
  return dispatcher;
}

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Queue.push_back(std::move(work));
  if (m_Waker) m_Waker();
}

void MainThreadDispatcher::SetWaker(std::function<void()> waker) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Waker = std::move(waker);
}

int MainThreadDispatcher::Drain() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Queue.empty()) return 0;
    m_Running.swap(m_Queue);
  }
  // Runs outside the lock, so work may post more work.
  for (auto& work : m_Running) work();
  int ran = static_cast<int>(m_Running.size());
  m_Running.clear();
  return ran;
}

bool MainThreadDispatcher::Empty() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Queue.empty();
}

}  // namespace pim
