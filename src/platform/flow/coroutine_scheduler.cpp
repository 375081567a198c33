// Resuming, stopping and freeing timed sequences.
#include "platform/flow/coroutine_scheduler.h"

#include <algorithm>

#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"

namespace pim {
namespace {

// Waits compare against a clock summed from frame times; a hair of slack keeps rounding from costing a frame.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// Schedulers stack up: the newest becomes the current one and remembers the one it replaced.
CoroutineScheduler::CoroutineScheduler() : m_Previous(Slot().current) { Slot().current = this; }

CoroutineScheduler::~CoroutineScheduler() {
  for (CoroutineEntry* e : m_Active) {
    if (e->root) e->root.destroy();
  }
  m_Active.clear();
  // Hands the slot back only if it still holds this scheduler, so one created later stays current.
  if (Slot().current == this) Slot().current = m_Previous;
}

CoroutineHandle CoroutineScheduler::Start(SequenceOwner owner, Coroutine&& sequence) {
  Coroutine::Handle h = sequence.Release();
  if (!h) return {};
  CoroutineEntry* e;
  if (!m_Free.empty()) {
    e = m_Free.back();
    m_Free.pop_back();
  } else {
    m_Storage.push_back(std::make_unique<CoroutineEntry>());
    e = m_Storage.back().get();
  }
  *e = CoroutineEntry{m_NextId++, h, h, owner, false, false};
  // Must be set before the first step: nested sequences copy this pointer to register themselves
  // as the leaf.
  h.promise().entry = e;
  m_Active.push_back(e);
  std::uint64_t id = e->id;
  Step(e);
  // Looks the sequence up by id, because Step may already have freed it and put the entry on the
  // free list.
  return Find(id) ? CoroutineHandle{id} : CoroutineHandle{};
}

void CoroutineScheduler::Step(CoroutineEntry* e) {
  e->running = true;
  e->leaf.resume();
  e->running = false;
  // The stopped flag covers a sequence that was stopped while it ran. The root is done only when
  // the whole nested chain has ended.
  if (e->stopped || e->root.done()) Free(e);
}

void CoroutineScheduler::Free(CoroutineEntry* e) {
  // Destroying the root is enough: each nested frame is owned by the ChildAwaiter inside its
  // parent's frame and goes with it.
  if (e->root) e->root.destroy();
  e->root = {};
  e->leaf = {};
  e->stopped = true;
  e->owner = nullptr;
  m_NeedsCompact = true;
  // During a pass the entry stays in m_Active, marked as stopped, because Resume walks the list by
  // index.
  if (!m_InPhase) Compact();
}

void CoroutineScheduler::Compact() {
  if (!m_NeedsCompact) return;
  // In place and in order: std::stable_partition takes a buffer from the heap on every call.
  std::size_t live = 0;
  // Live entries slide down over stopped ones: A, x, B becomes A, B, and x goes to m_Free for
  // reuse. The write index never passes the entry being read.
  for (CoroutineEntry* e : m_Active) {
    if (e->stopped) {
      m_Free.push_back(e);
    } else {
      m_Active[live++] = e;
    }
  }
  m_Active.resize(live);
  m_NeedsCompact = false;
}

CoroutineEntry* CoroutineScheduler::Find(std::uint64_t id) const {
  for (CoroutineEntry* e : m_Active) {
    // A freed entry keeps its old id until it is reused, so the id alone does not prove that it
    // runs. Ids start at 1, so an empty handle finds nothing.
    if (e->id == id && !e->stopped) return e;
  }
  return nullptr;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  CoroutineEntry* e = Find(handle.id);
  if (!e) return;
  // A sequence that stops itself is freed once it has suspended again.
  if (e->running) {
    e->stopped = true;
    return;
  }
  Free(e);
}

void CoroutineScheduler::StopAll(SequenceOwner owner) {
  for (std::size_t i = 0; i < m_Active.size(); ++i) {
    CoroutineEntry* e = m_Active[i];
    if (e->owner != owner || e->stopped) continue;
    if (e->running) {
      e->stopped = true;
    } else {
      bool wasInPhase = m_InPhase;
      m_InPhase = true;  // keep the list stable while we walk it
      Free(e);
      m_InPhase = wasInPhase;
    }
  }
  // Inside a Resume pass this is left to the end of that pass.
  if (!m_InPhase) Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const { return Find(handle.id) != nullptr; }

std::size_t CoroutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_Active.begin(), m_Active.end(), [](const CoroutineEntry* e) { return !e->stopped; }));
}

double CoroutineScheduler::SecondsUntilDue() const {
  double due = FrameDemand::kNever;
  const double now = Time::timeAsDouble();
  for (const CoroutineEntry* e : m_Active) {
    if (e->stopped || !e->leaf) continue;
    const Coroutine::promise_type& p = e->leaf.promise();
    // Every other kind of wait may end with the next frame or fixed step, so the loop must not
    // sleep.
    if (p.wait != WaitKind::Seconds) return 0;
    // Uses the same slack as Resume, so a sleep of this length ends when the wait counts as over.
    // With the clock at 4.5, waits due at 5 and 7 give just under 0.5; an overdue one gives 0.
    due = std::min(due, std::max(0.0, p.resumeAt - kTimeSlack - now));
  }
  return due;
}

void CoroutineScheduler::Resume(Phase phase) {
  m_Phase = phase;
  m_InPhase = true;
  // Frame and time are read once, so all sequences of a pass are judged by the same clock.
  const std::uint64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  // Sequences started during this pass already ran to their first wait.
  const std::size_t count = m_Active.size();
  for (std::size_t i = 0; i < count; ++i) {
    CoroutineEntry* e = m_Active[i];
    // A sequence may itself cause a pass; resuming a coroutine that is already running is
    // undefined behaviour.
    if (e->stopped || e->running) continue;
    const Coroutine::promise_type& p = e->leaf.promise();
    bool ready = false;
    switch (phase) {
      case Phase::Frame:
        // A half-second wait begun in frame 10 at time 2.0 has resumeAt 2.5 and resumeFrame 11. At
        // time 2.4999995 it already resumes, since the slack of 0.000001 carries it past 2.5.
        ready = (p.wait == WaitKind::NextFrame && frame >= p.resumeFrame) ||
                (p.wait == WaitKind::Seconds && frame >= p.resumeFrame && now + kTimeSlack >= p.resumeAt);
        break;
      case Phase::EndOfFrame:
        ready = p.wait == WaitKind::EndOfFrame && frame >= p.resumeFrame;
        break;
      case Phase::FixedStep:
        ready = p.wait == WaitKind::FixedStep && Time::fixedStepCount() >= p.resumeFrame;
        break;
    }
    if (ready) Step(e);
  }
  m_InPhase = false;
  Compact();
}

}  // namespace pim
