// A list of no-argument listeners, as buttons call on click.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace pim {

class UIEvent {
 public:
  void AddListener(std::function<void()> fn) { m_Listeners.push_back(std::move(fn)); }
  void RemoveAllListeners() { m_Listeners.clear(); }
  int listenerCount() const { return static_cast<int>(m_Listeners.size()); }
  // A listener may add or remove listeners; those changes count from the next call.
  void Invoke() {
    m_Calling = m_Listeners;
    for (auto& fn : m_Calling)
      if (fn) fn();
  }

 private:
  std::vector<std::function<void()>> m_Listeners;
  std::vector<std::function<void()>> m_Calling;
};

}  // namespace pim
