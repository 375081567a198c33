// Threads that are joined before the runner goes, or work run on the spot; results go through the dispatcher.
#include "platform/io/task_runner.h"

#include "platform/io/main_thread_dispatcher.h"

namespace pim {
namespace {

// The follow-up runs only while its runner lives: a runner gone (its owner freed) drops it.
std::function<void()> Guarded(const std::shared_ptr<bool>& alive, std::function<void()> then) {
  return [alive, then = std::move(then)] {
    if (*alive) then();
  };
}

}  // namespace

TaskRunner::Mode TaskRunner::DefaultMode() { return PIM_HAS_THREADS ? Mode::Threads : Mode::Inline; }

TaskRunner::TaskRunner(Mode mode) : m_Mode(PIM_HAS_THREADS ? mode : Mode::Inline) {}

TaskRunner::~TaskRunner() {
  Wait();
  *m_Alive = false;
}

void TaskRunner::Run(std::function<void()> work, std::function<void()> then) {
  std::function<void()> after = then ? Guarded(m_Alive, std::move(then)) : std::function<void()>{};
#if PIM_HAS_THREADS
  if (m_Mode == Mode::Threads) {
    m_Threads.emplace_back([work = std::move(work), after = std::move(after)] {
      work();
      if (after) MainThreadDispatcher::Main().Post(after);
    });
    return;
  }
#endif
  work();
  if (after) MainThreadDispatcher::Main().Post(std::move(after));
}

void TaskRunner::RunSliced(std::function<bool()> slice, std::function<void()> then) {
#if PIM_HAS_THREADS
  if (m_Mode == Mode::Threads) {
    Run([slice = std::move(slice)] {
      while (!slice()) {
      }
    }, std::move(then));
    return;
  }
#endif
  auto job = std::make_shared<Sliced>();
  job->slice = std::move(slice);
  job->then = then ? Guarded(m_Alive, std::move(then)) : std::function<void()>{};
  std::erase_if(m_Sliced, [](const std::shared_ptr<Sliced>& j) { return j->done; });
  m_Sliced.push_back(job);
  PostSlice(m_Alive, job);
}

// Work posted during a dispatch waits for the next one: one slice a frame.
void TaskRunner::PostSlice(const std::shared_ptr<bool>& alive, const std::shared_ptr<Sliced>& job) {
  MainThreadDispatcher::Main().Post([alive, job] {
    if (!*alive || job->done) return;
    if (!job->slice()) {
      PostSlice(alive, job);
      return;
    }
    job->done = true;
    if (job->then) job->then();
  });
}

void TaskRunner::Wait() {
  for (const std::shared_ptr<Sliced>& job : m_Sliced) {
    if (job->done) continue;
    while (!job->slice()) {
    }
    job->done = true;
    if (job->then) MainThreadDispatcher::Main().Post(std::move(job->then));
  }
  m_Sliced.clear();
#if PIM_HAS_THREADS
  for (std::thread& t : m_Threads) {
    if (t.joinable()) t.join();
  }
  m_Threads.clear();
#endif
}

void TaskRunner::RunDetached(std::function<void()> work) {
#if PIM_HAS_THREADS
  std::thread(std::move(work)).detach();
#else
  work();
#endif
}

}  // namespace pim
