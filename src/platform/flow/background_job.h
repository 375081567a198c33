// A long piece of work kept off the frame: on a thread of its own where the build has threads, else a
// slice per frame on the main thread (the browser). Either way it ends on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace pim {

class BackgroundJob {
 public:
  enum class Mode { Thread, Slices };
#if defined(__EMSCRIPTEN__)
  static constexpr Mode kBuildMode = Mode::Slices;
#else
  static constexpr Mode kBuildMode = Mode::Thread;
#endif

  // Does one slice of the work; true once it is all done.
  using Slice = std::function<bool()>;

  BackgroundJob() = default;
  ~BackgroundJob() { Cancel(); }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // `done` runs on the main thread, from the frame loop's drain of the main-thread dispatcher. One job
  // at a time: a second Start while one runs is refused.
  bool Start(Slice slice, std::function<void()> done, Mode mode = kBuildMode);
  // Stops after the slice in progress and waits for a thread; `done` never runs after this.
  void Cancel();

 private:
  struct State;
  static void RunSlice(const std::shared_ptr<State>& state);

  std::shared_ptr<State> m_State;
  std::thread m_Thread;
};

}  // namespace pim
