// A callable stored inside the object, never on the heap: tweens and sequences are made during play.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace pim {

// Holds one callable of any fitting type in a fixed buffer and reaches it through two plain
// function pointers, one to call it and one to move or destroy it. Both are set when a callable is
// stored and cleared when it is moved out or reset, so null pointers mean empty.
template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}  // NOLINT: implicit like std::function

  // Excludes InplaceFunction itself, so that moving one picks the move constructor instead of
  // wrapping it in another.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
    using Fn = std::decay_t<F>;
    // An oversized capture fails to compile; there is no fallback to the heap.
    static_assert(sizeof(Fn) <= Capacity, "capture too large for an InplaceFunction");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    new (&m_Storage) Fn(std::forward<F>(f));
    m_Invoke = [](void* s, Args... args) -> R { return (*static_cast<Fn*>(s))(std::forward<Args>(args)...); };
    // Moving also destroys the source object; destroying uses dst and ignores src.
    m_Manage = [](void* dst, void* src, bool move) {
      if (move) {
        new (dst) Fn(std::move(*static_cast<Fn*>(src)));
        static_cast<Fn*>(src)->~Fn();
      } else {
        static_cast<Fn*>(dst)->~Fn();
      }
    };
  }

  InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
  InplaceFunction& operator=(InplaceFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return m_Invoke != nullptr; }
  // The caller must check for empty first, as this calls through m_Invoke untested. The cast lets
  // a const wrapper call a callable that changes its own state.
  R operator()(Args... args) const { return m_Invoke(const_cast<void*>(static_cast<const void*>(&m_Storage)), std::forward<Args>(args)...); }

  void Reset() {
    if (m_Manage) m_Manage(&m_Storage, nullptr, false);
    m_Invoke = nullptr;
    m_Manage = nullptr;
  }

 private:
  // Expects this object to be empty, which is why assignment resets first.
  void MoveFrom(InplaceFunction& o) {
    if (o.m_Manage) o.m_Manage(&m_Storage, &o.m_Storage, true);
    m_Invoke = o.m_Invoke;
    m_Manage = o.m_Manage;
    // The source's callable is already destroyed, so clearing its pointers stops its destructor
    // from destroying it twice.
    o.m_Invoke = nullptr;
    o.m_Manage = nullptr;
  }

  alignas(std::max_align_t) unsigned char m_Storage[Capacity];
  R (*m_Invoke)(void*, Args...) = nullptr;
  void (*m_Manage)(void*, void*, bool) = nullptr;
};

}  // namespace pim
