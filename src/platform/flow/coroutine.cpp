// Promise behaviour of timed sequences: waits, nested sequences and pooled frames.
#include "platform/flow/coroutine.h"

#include <array>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/flow/coroutine_scheduler.h"
#include "platform/flow/time.h"

namespace pim {
namespace {

// Records what each co_await of a timed sequence waits for, runs nested sequences and recycles
// coroutine frames. An await_transform writes the wait kind and its due point into the promise,
// and the scheduler later compares those fields with the clock to decide whom to resume. A nested
// sequence starts inside its parent's co_await, becomes the entry's leaf while it waits, and gives
// that place back when it ends. Freed frames go to one pool shared by the whole process; it has no
// lock, so sequences must be created and destroyed by one thread at a time.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FramePool {
  std::array<std::vector<void*>, kClasses> free;
  ~FramePool() {
    for (auto& list : free) {
      for (void* p : list) ::operator delete(p);
    }
  }
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

// Rounds up to whole granules: 1 to 64 bytes give class 1, 65 bytes give class 2.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// A wait asked for in a frame never ends in that same frame.
std::uint64_t NextFrameNumber() { return Time::frameCount() + 1; }

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
  std::size_t c = ClassOf(size);
  // Class 31, at most 1984 bytes, is the last one pooled; a frame of 1985 bytes is class 32 and
  // goes straight to the heap.
  if (c < kClasses) {
    auto& list = Pool().free[c];
    if (!list.empty()) {
      void* p = list.back();
      list.pop_back();
      return p;
    }
    // Allocates the full class size, not just the size asked for, because a later and larger frame
    // of the same class may reuse the block.
    return ::operator new(c * kGranule);
  }
  return ::operator new(size);
}

void Coroutine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto& list = Pool().free[c];
    // push_back may need memory and throw, which must not leave a noexcept function. The block
    // came from the global operator new, so it can be deleted instead.
    try {
      list.push_back(p);
      return;
    } catch (...) {
    }
  }
  ::operator delete(p);
}

void Coroutine::promise_type::unhandled_exception() noexcept {
  Log::Error("A timed sequence threw an exception; stopping the game");
  std::abort();
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(const WaitForSeconds& w) {
  wait = WaitKind::Seconds;
  resumeAt = Time::timeAsDouble() + static_cast<double>(w.seconds);
  // Time and frame must both be reached, so a wait of 0 seconds still sits out the current frame.
  resumeFrame = NextFrameNumber();
  return {*this};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForNextFrame) {
  wait = WaitKind::NextFrame;
  resumeFrame = NextFrameNumber();
  return {*this};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = WaitKind::EndOfFrame;
  CoroutineScheduler* s = CoroutineScheduler::Current();
  bool inEndPass = s && s->InPhase() && s->CurrentPhase() == CoroutineScheduler::Phase::EndOfFrame;
  // Asked for in frame 10 before the end pass, the wait ends in frame 10; asked for during that
  // pass, it ends in frame 11.
  resumeFrame = Time::frameCount() + (inEndPass ? 1 : 0);
  return {*this};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
  wait = WaitKind::FixedStep;
  // For this kind of wait the field counts fixed steps, not frames; the scheduler compares it with
  // the matching counter.
  resumeFrame = Time::fixedStepCount() + 1;
  return {*this};
}

Coroutine::ChildAwaiter Coroutine::promise_type::await_transform(Coroutine&& child) {
  wait = WaitKind::Child;
  return ChildAwaiter(child.Release());
}

bool Coroutine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  Handle h = child;
  promise_type& cp = h.promise();
  cp.continuation = parent;
  cp.entry = parent.promise().entry;
  if (cp.entry) cp.entry->leaf = h;
  cp.startingInParent = true;
  // The links above must be set first: the child may wait, nest further or finish inside this
  // call, and FinalAwaiter reads them.
  h.resume();
  if (h.done()) return false;
  cp.startingInParent = false;
  return true;
}

// A child that finished while its parent's co_await was running it just stops; one that a later frame
// resumed wakes its parent. That parent frees the child, so nothing here may touch the frame afterwards.
void Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (!p.continuation) return;
  Handle parent = p.continuation;
  // The leaf moves back before the parent runs, since the parent may suspend in a wait of its own
  // that the scheduler must find.
  if (p.entry) p.entry->leaf = parent;
  parent.promise().wait = WaitKind::None;
  if (!p.startingInParent) parent.resume();
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  if (this != &o) {
    if (m_Handle) m_Handle.destroy();
    m_Handle = o.m_Handle;
    o.m_Handle = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (m_Handle) m_Handle.destroy();
}

}  // namespace pim
