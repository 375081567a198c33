// Work aside from the loop: done in either mode, its follow-up only on the main thread's next dispatch, and
// never after its runner is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/io/main_thread_dispatcher.h"
#include "platform/io/task_runner.h"

namespace pim {
namespace {

class TaskRunnerTest : public ::testing::TestWithParam<TaskRunner::Mode> {
 protected:
  // The dispatcher is shared by the whole process. A follow-up left by an earlier test would
  // otherwise run in this one and upset the count that Drain returns.
  void SetUp() override { MainThreadDispatcher::Main().Drain(); }
};

TEST_P(TaskRunnerTest, WorkRunsAsideAndItsFollowUpWaitsForTheDispatch) {
  const std::thread::id main = std::this_thread::get_id();
  // Atomic because in Threads mode the work runs off the main thread. The follow-up's variables
  // need no such care, as it runs on this thread.
  std::atomic<int> worked{0};
  std::thread::id followedOn;
  int followed = 0;
  TaskRunner runner(GetParam());
  runner.Run([&] { ++worked; }, [&] {
    followedOn = std::this_thread::get_id();
    ++followed;
  });
  runner.Run([&] { ++worked; });
  runner.Wait();
  EXPECT_EQ(worked, 2);
  EXPECT_EQ(followed, 0) << "the follow-up waits for the next frame";
  // Two pieces of work ran, but only the first has a follow-up, so one is dispatched.
  EXPECT_EQ(MainThreadDispatcher::Main().Drain(), 1);
  EXPECT_EQ(followed, 1);
  EXPECT_EQ(followedOn, main);
}

TEST_P(TaskRunnerTest, AFollowUpOfARunnerGoneIsDropped) {
  int followed = 0;
  {
    TaskRunner runner(GetParam());
    // The counter outlives the runner, so a follow-up run by mistake would be seen and would not
    // touch dead memory.
    runner.Run([] {}, [&] { ++followed; });
  }
  MainThreadDispatcher::Main().Drain();
  EXPECT_EQ(followed, 0);
}

TEST_P(TaskRunnerTest, SlicedWorkEndsWithItsFollowUpOnTheMainThread) {
  std::atomic<int> slices{0};
  bool followed = false;
  std::thread::id followedOn;
  TaskRunner runner(GetParam());
  // Work that returns true is finished: calls one to four return false and the fifth ends it.
  runner.RunSliced([&] { return ++slices == 5; }, [&] {
    followed = true;
    followedOn = std::this_thread::get_id();
  });
  int drains = 0;
  for (; !followed && drains < 1000; ++drains) {
    // Inline mode must not wait here. Wait would finish the slices at once, as the next test
    // shows, and hide their spread over the frames.
    if (GetParam() == TaskRunner::Mode::Threads) runner.Wait();
    MainThreadDispatcher::Main().Drain();
  }
  EXPECT_EQ(slices, 5);
  EXPECT_TRUE(followed);
  EXPECT_EQ(followedOn, std::this_thread::get_id());
  if (GetParam() == TaskRunner::Mode::Inline) {
    // The fifth drain runs the last slice and also its follow-up.
    EXPECT_EQ(drains, 5) << "one slice a frame, none at the start";
  }
}

TEST_P(TaskRunnerTest, WaitFinishesSlicedWorkAndAGoneRunnerRunsNoMore) {
  int slices = 0;
  int followed = 0;
  {
    TaskRunner runner(GetParam());
    runner.RunSliced([&] { return ++slices == 4; }, [&] { ++followed; });
    // Runs the remaining slices to the end without a dispatch, but leaves the follow-up waiting.
    runner.Wait();
    EXPECT_EQ(slices, 4);
  }
  for (int i = 0; i < 5; ++i) MainThreadDispatcher::Main().Drain();
  EXPECT_EQ(slices, 4);
  EXPECT_EQ(followed, 0) << "the runner went before the follow-up's dispatch";
}

INSTANTIATE_TEST_SUITE_P(Modes, TaskRunnerTest, ::testing::Values(TaskRunner::Mode::Threads, TaskRunner::Mode::Inline),
                         [](const auto& info) { return info.param == TaskRunner::Mode::Threads ? "Threads" : "Inline"; });

TEST(TaskRunnerInline, RunsTheWorkBeforeRunReturns) {
  TaskRunner runner(TaskRunner::Mode::Inline);
  bool done = false;
  runner.Run([&] { done = true; });
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace pim
