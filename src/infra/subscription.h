// A listener's hold on a source of events: while it lives the listener hears them, and when it goes (with its
// owner, on reassignment or Reset) the listener is taken off. A source that goes first leaves it empty.
#pragma once

#include <memory>
#include <utility>

#include "platform/flow/inplace_function.h"

namespace pim {

// Keep it as a member of the listener's owner, declared after what the listener's callback touches, so it
// goes first. Move-only.
class Subscription {
 public:
  using End = InplaceFunction<void(), 32>;

  Subscription() = default;
  // end takes the listener off; it runs once, when the subscription goes while source still lives.
  Subscription(std::weak_ptr<const void> source, End end) : m_Source(std::move(source)), m_End(std::move(end)) {}
  Subscription(Subscription&& o) noexcept : m_Source(std::move(o.m_Source)), m_End(std::move(o.m_End)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      m_Source = std::move(o.m_Source);
      m_End = std::move(o.m_End);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (m_End && !m_Source.expired()) m_End();
    m_End.Reset();
    m_Source.reset();
  }
  // Still subscribed: made by a source that has not gone, and not reset.
  explicit operator bool() const { return m_End && !m_Source.expired(); }

 private:
  std::weak_ptr<const void> m_Source;
  End m_End;
};

}  // namespace pim
