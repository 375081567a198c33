// The engine's state of one run: what would otherwise be globals (the clock, input, the screen, the settings
// store, sprites, pools, ...), held by one object that a test makes and drops, so nothing leaks into the next.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace pim {

// Each holder of state asks the current context for its own record type (Get<TimeState>()), made on first
// use; a fresh context starts every record from its defaults. Contexts nest: making one makes it current and
// dropping it brings back the one before. The process starts with one of its own, so programs need not make
// any; every test gets a fresh one (tests/support/test_main.cpp). The log and the main-thread dispatcher stay
// process-wide: other threads reach them, and a context can end before their work does.
class EngineContext {
 public:
  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  static EngineContext& Current() { return s_Current ? *s_Current : Process(); }

  template <class T>
  T& Get() {
    const std::size_t slot = SlotOf<T>();
    // The hot path is one lookup in a flat table: clocks and input are read many times a frame.
    if (slot < m_Values.size() && m_Values[slot]) return *static_cast<T*>(m_Values[slot]);
    return Make<T>(slot);
  }

 private:
  struct Holder {
    virtual ~Holder() = default;
  };
  template <class T>
  struct Held : Holder {
    T value = T();
  };

  template <class T>
  T& Make(std::size_t slot) {
    if (slot >= m_Slots.size()) {
      m_Slots.resize(slot + 1);
      m_Values.resize(slot + 1);
    }
    auto held = std::make_unique<Held<T>>();
    T& value = held->value;
    m_Slots[slot] = std::move(held);
    m_Values[slot] = &value;
    m_Order.push_back(slot);
    return value;
  }

  template <class T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }
  static std::size_t NextSlot();
  static EngineContext& Process();

  std::vector<std::unique_ptr<Holder>> m_Slots;
  std::vector<void*> m_Values;  // the same records, for the lookup
  std::vector<std::size_t> m_Order;  // records go in the reverse of the order they came
  EngineContext* m_Previous = nullptr;
  static inline EngineContext* s_Current = nullptr;
};

}  // namespace pim
