// Work done aside from the frame loop (music synthesis, reaping a child process): on a thread of its own where
// the build has threads, else at once on the calling thread, as a browser build without threads needs.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define PIM_HAS_THREADS 1
#include <thread>
#else
#define PIM_HAS_THREADS 0
#endif

namespace pim {

class TaskRunner {
 public:
  enum class Mode { Threads, Inline };
  // Threads where the build has them.
  static Mode DefaultMode();

  // A build without threads runs Inline whatever it is asked for.
  explicit TaskRunner(Mode mode = DefaultMode());
  // Waits for the work started here; a `then` still queued is dropped.
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // `then`, when given, runs on the main thread after `work` is done, at the next frame's dispatch (in
  // both modes, so callers see one order of events).
  void Run(std::function<void()> work, std::function<void()> then = {});
  // Long work cut into slices, each returning true once the work is done: on a thread as above, or without
  // threads one slice per frame's dispatch, so no frame stalls on all of it. `then` follows as for Run.
  void RunSliced(std::function<bool()> slice, std::function<void()> then = {});
  // Blocks until the work started so far has finished (slices still to come run now).
  void Wait();
  Mode mode() const { return m_Mode; }

  // Work nobody waits for and that may outlive everything (a child process that may never end): a thread
  // that is let go, or at once without threads.
  static void RunDetached(std::function<void()> work);

 private:
  struct Sliced {
    std::function<bool()> slice;
    std::function<void()> then;
    bool done = false;
  };
  static void PostSlice(const std::shared_ptr<bool>& alive, const std::shared_ptr<Sliced>& job);

  Mode m_Mode;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  std::vector<std::shared_ptr<Sliced>> m_Sliced;  // inline sliced work not yet done
#if PIM_HAS_THREADS
  std::vector<std::thread> m_Threads;
#endif
};

}  // namespace pim
