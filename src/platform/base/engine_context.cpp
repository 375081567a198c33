// Making, nesting and dropping contexts.
#include "platform/base/engine_context.h"

#include <atomic>

namespace pim {

EngineContext::EngineContext() : m_Previous(s_Current) { s_Current = this; }

EngineContext::~EngineContext() {
  for (auto it = m_Order.rbegin(); it != m_Order.rend(); ++it) {
    m_Values[*it] = nullptr;
    m_Slots[*it].reset();
  }
  if (s_Current == this) s_Current = m_Previous;
}

std::size_t EngineContext::NextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

EngineContext& EngineContext::Process() {
  // Never destroyed: objects that outlive main's scope may still ask for their records as they go.
  static EngineContext* process = [] {
    EngineContext* c = new EngineContext();
    s_Current = nullptr;  // the process context is the fallback, not a pushed one
    return c;
  }();
  return *process;
}

}  // namespace pim
