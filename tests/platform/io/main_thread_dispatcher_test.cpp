// Work from other threads runs on the thread that drains.
#include "platform/io/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <thread>

namespace pim {
namespace {

TEST(MainThreadDispatcher, RunsWorkFromOtherThreadsOnDrain) {
  MainThreadDispatcher dispatcher;
  const auto mainId = std::this_thread::get_id();
  // Plain variables are enough, because only the posted work touches them and it runs on the
  // draining thread.
  int ran = 0;
  bool allOnMain = true;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        dispatcher.Post([&] {
          ++ran;
          allOnMain = allOnMain && std::this_thread::get_id() == mainId;
        });
      }
    });
  }
  // Joining first puts all 4 × 250 items in the queue, so a single drain must run exactly 1000.
  for (auto& t : threads) t.join();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(dispatcher.Drain(), 1000);
  EXPECT_EQ(ran, 1000);
  EXPECT_TRUE(allOnMain);
  EXPECT_TRUE(dispatcher.Empty());
}

TEST(MainThreadDispatcher, WorkPostedDuringDrainWaitsForTheNextDrain) {
  MainThreadDispatcher dispatcher;
  std::vector<int> order;
  // Posting from inside running work must not block. The new item waits for the next drain, so
  // work that keeps posting itself can't hold one drain forever.
  dispatcher.Post([&] {
    order.push_back(1);
    dispatcher.Post([&] { order.push_back(2); });
  });
  EXPECT_EQ(dispatcher.Drain(), 1);
  EXPECT_EQ(order, std::vector<int>{1});
  EXPECT_EQ(dispatcher.Drain(), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(dispatcher.Drain(), 0);
}

}  // namespace
}  // namespace pim
