// Timed sequences: C++20 coroutines that a component starts and the frame loop resumes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/flow/coro_shim.h"

namespace pim {

struct CoroutineEntry;

// What a suspended sequence waits for; the scheduler resumes it when the wait is over.
struct WaitForSeconds {
  float seconds = 0;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
inline constexpr WaitForNextFrame NextFrame{};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, EndOfFrame, FixedStep, Child };

class Coroutine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  // Hand-overs between a nested sequence and its parent resume directly instead of returning a handle:
  // clang 14 for wasm lowers a returned handle to a tail call that older phone browsers cannot run.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct WaitAwaiter {
    promise_type& promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  // Owns the nested sequence: the parent frame frees it when the co_await expression ends.
  struct ChildAwaiter {
    Handle child;
    explicit ChildAwaiter(Handle h) : child(h) {}
    ChildAwaiter(ChildAwaiter&& o) noexcept : child(o.child) { o.child = {}; }
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    ~ChildAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child || child.done(); }
    // Runs the child up to its first wait; false lets the parent go on when the child finished at once.
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::uint64_t resumeFrame = 0;
    Handle continuation;
    CoroutineEntry* entry = nullptr;
    bool startingInParent = false;  // the parent's co_await is still on the stack and resumes it

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(const WaitForSeconds& w);
    WaitAwaiter await_transform(const WaitForSeconds* w) { return await_transform(*w); }
    WaitAwaiter await_transform(WaitForNextFrame);
    WaitAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame); }
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(const WaitForEndOfFrame* w) { return await_transform(*w); }
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(const WaitForFixedUpdate* w) { return await_transform(*w); }
    ChildAwaiter await_transform(Coroutine&& child);

    // Frames come from size-class free lists, so a warm game starts sequences without touching the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : m_Handle(h) {}
  Coroutine(Coroutine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept;
  ~Coroutine();

  Handle Release() {
    Handle h = m_Handle;
    m_Handle = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(m_Handle); }
  Handle handle() const { return m_Handle; }

 private:
  Handle m_Handle;
};

// Identifies a started sequence; stays safe to use after the sequence has ended.
struct CoroutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

}  // namespace pim
