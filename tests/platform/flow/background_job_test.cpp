// Background work ends on the main thread, as a thread or as one slice per drain, and never after its job.
#include "platform/flow/background_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/io/main_thread_dispatcher.h"

namespace pim {
namespace {

using Mode = BackgroundJob::Mode;

// Drains the main dispatcher until done holds or ten seconds pass; returns the drains it took.
int DrainUntil(const bool& done) {
  int drains = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < giveUp) {
    // The finishing callback runs inside this call, on the test's own thread, so the flag it sets
    // can be a plain bool.
    MainThreadDispatcher::Main().Drain();
    ++drains;
    // Gives a worker thread time to get on; skipped once done, so no time is lost after the last
    // drain.
    if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return drains;
}

TEST(BackgroundJobTest, FinishesOnTheMainThreadInEitherMode) {
  for (Mode mode : {Mode::Thread, Mode::Slices}) {
    SCOPED_TRACE(mode == Mode::Thread ? "thread" : "slices");
    int slices = 0;
    bool done = false;
    std::thread::id doneOn;
    BackgroundJob job;
    // The work reports true on its fifth call, which ends the job after exactly five slices.
    ASSERT_TRUE(job.Start([&] { return ++slices == 5; },
                          [&] {
                            done = true;
                            doneOn = std::this_thread::get_id();
                          },
                          mode));
    // Refused in thread mode even if the worker has already run all its slices, because the job
    // counts as running until a drain delivers its end.
    EXPECT_FALSE(job.Start([] { return true; }, nullptr, mode)) << "one job at a time";
    const int drains = DrainUntil(done);
    EXPECT_TRUE(done);
    EXPECT_EQ(slices, 5);
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    if (mode == Mode::Slices) {
      // The fifth drain runs the last slice and the finishing callback together. With a thread the
      // number of drains depends on timing, so it is not checked.
      EXPECT_EQ(drains, 5) << "one slice per frame";
    }
    EXPECT_TRUE(job.Start([] { return true; }, nullptr, mode)) << "a finished job can start again";
  }
  // Clears whatever the restarted jobs left in the shared dispatcher, so the next test starts with
  // an empty queue.
  MainThreadDispatcher::Main().Drain();
}

TEST(BackgroundJobTest, NothingRunsForAJobThatIsGone) {
  for (Mode mode : {Mode::Thread, Mode::Slices}) {
    SCOPED_TRACE(mode == Mode::Thread ? "thread" : "slices");
    int slices = 0;
    bool done = false;
    {
      BackgroundJob job;
      job.Start([&] { return ++slices == 3; }, [&] { done = true; }, mode);
      // Runs one slice of three, so the job is destroyed halfway through. In thread mode the
      // worker may have got anywhere from no slices to all three.
      if (mode == Mode::Slices) MainThreadDispatcher::Main().Drain();
    }
    // Read after the job's destructor, when the count must no longer change; the drains below
    // would expose a leftover slice or finishing callback.
    const int ranBefore = slices;
    for (int i = 0; i < 5; ++i) MainThreadDispatcher::Main().Drain();
    EXPECT_FALSE(done);
    EXPECT_EQ(slices, ranBefore);
  }
}

}  // namespace
}  // namespace pim
