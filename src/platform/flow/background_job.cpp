// Background work as a thread or as slices drained once a frame.
#include "platform/flow/background_job.h"

#include <atomic>

#include "platform/io/main_thread_dispatcher.h"

namespace pim {

struct BackgroundJob::State {
  Slice slice;
  std::function<void()> done;
  std::atomic<bool> cancelled{false};
  bool finished = false;  // main thread only
};

void BackgroundJob::Cancel() {
  if (m_State) m_State->cancelled = true;
  if (m_Thread.joinable()) m_Thread.join();
  m_State.reset();
}

bool BackgroundJob::Start(Slice slice, std::function<void()> done, Mode mode) {
  if (!slice || (m_State && !m_State->finished)) return false;
  if (m_Thread.joinable()) m_Thread.join();
  auto state = std::make_shared<State>();
  state->slice = std::move(slice);
  state->done = std::move(done);
  m_State = state;
  auto finish = [state] {
    state->finished = true;
    if (!state->cancelled && state->done) state->done();
  };
  if (mode == Mode::Thread) {
    m_Thread = std::thread([state, finish] {
      while (!state->cancelled && !state->slice()) {
      }
      MainThreadDispatcher::Main().Post(finish);
    });
  } else {
    RunSlice(state);
  }
  return true;
}

// Work posted from a drain waits for the next one, so each frame runs one slice.
void BackgroundJob::RunSlice(const std::shared_ptr<State>& state) {
  MainThreadDispatcher::Main().Post([state] {
    if (state->cancelled) return;
    if (!state->slice()) {
      RunSlice(state);
      return;
    }
    state->finished = true;
    if (state->done) state->done();
  });
}

}  // namespace pim
