// Owns every running sequence, resumes them at their phase of the frame, frees them when stopped.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/engine_context.h"
#include "platform/flow/coroutine.h"

namespace pim {

// Owners are whatever started a sequence (a component): only compared, never called.
using SequenceOwner = const void*;

struct CoroutineEntry {
  std::uint64_t id = 0;
  Coroutine::Handle root;
  Coroutine::Handle leaf;  // the innermost sequence of a nested chain: the one that is waiting
  SequenceOwner owner = nullptr;
  bool stopped = false;
  bool running = false;
};

class CoroutineScheduler {
 public:
  enum class Phase { Frame, EndOfFrame, FixedStep };

  CoroutineScheduler();
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Runs the sequence at once up to its first wait. A sequence that finishes at once yields an empty handle.
  CoroutineHandle Start(SequenceOwner owner, Coroutine&& sequence);
  void Stop(CoroutineHandle handle);
  void StopAll(SequenceOwner owner);
  bool IsRunning(CoroutineHandle handle) const;
  void Resume(Phase phase);
  std::size_t RunningCount() const;
  // Seconds of the frame clock until a sequence wants to go on: 0 when one waits for a frame or a fixed
  // step, FrameDemand::kNever when none is running.
  double SecondsUntilDue() const;

  static CoroutineScheduler* Current() { return Slot().current; }
  Phase CurrentPhase() const { return m_Phase; }
  bool InPhase() const { return m_InPhase; }

 private:
  CoroutineEntry* Find(std::uint64_t id) const;
  void Step(CoroutineEntry* e);
  void Free(CoroutineEntry* e);
  void Compact();

  std::vector<CoroutineEntry*> m_Active;
  std::vector<std::unique_ptr<CoroutineEntry>> m_Storage;
  std::vector<CoroutineEntry*> m_Free;
  std::uint64_t m_NextId = 1;
  Phase m_Phase = Phase::Frame;
  bool m_InPhase = false;
  bool m_NeedsCompact = false;
  CoroutineScheduler* m_Previous = nullptr;

  struct CurrentSlot {
    CoroutineScheduler* current = nullptr;
  };
  static CurrentSlot& Slot() { return EngineContext::Current().Get<CurrentSlot>(); }
};

}  // namespace pim
