// One game per data folder: the second one is told so, or runs in memory when headless.
#include "platform/io/player_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/base/log.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

TEST(PlayerStore, ASecondGameOnTheFolderIsRefusedOrKeptInMemory) {
  test::TempDir dir;
  PlayerStore first = PlayerStore::Open(dir.Path(), false);
  ASSERT_EQ(first.kind(), PlayerStore::Kind::Folder);
  ASSERT_TRUE(first.store().SetInt("coin", 80));

  CaptureLogSink log;
  // Another process, as a second launch would be.
  test::ChildRun windowed = test::RunInChild([&] {
    PlayerStore second = PlayerStore::Open(dir.Path(), false);
    return second.kind() == PlayerStore::Kind::AlreadyRunning ? 0 : 1;
  });
  EXPECT_EQ(windowed.status, 0);
  EXPECT_TRUE(windowed.HasLine("[error] Pimlaro is already running with the data folder " + dir.Path()));

  test::ChildRun headless = test::RunInChild([&] {
    PlayerStore second = PlayerStore::Open(dir.Path(), true);
    if (second.kind() != PlayerStore::Kind::Memory) return 1;
    second.store().SetInt("coin", 1);
    return second.store().GetInt("coin", 0) == 1 ? 0 : 2;
  });
  EXPECT_EQ(headless.status, 0);
  EXPECT_TRUE(headless.HasLine("keeps its settings in memory"));
  EXPECT_FALSE(headless.HasLine("[error]"));
  EXPECT_FALSE(windowed.HasLine("damaged") || headless.HasLine("damaged"));
  EXPECT_EQ(first.store().GetInt("coin", 0), 80);

  // In this process too: the lock is per open file, not per process.
  EXPECT_EQ(PlayerStore::Open(dir.Path(), false).kind(), PlayerStore::Kind::AlreadyRunning);
}

// A player tidying the folder (or a cleaner) may remove any file in it while the game runs.
TEST(PlayerStore, TheFolderStaysHeldWhenEveryFileInItIsRemoved) {
  test::TempDir dir;
  PlayerStore first = PlayerStore::Open(dir.Path(), false);
  ASSERT_EQ(first.kind(), PlayerStore::Kind::Folder);
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(e.path());
  test::ChildRun second = test::RunInChild([&] {
    return PlayerStore::Open(dir.Path(), false).kind() == PlayerStore::Kind::AlreadyRunning ? 0 : 1;
  });
  EXPECT_EQ(second.status, 0) << "a second game runs beside the first";
  EXPECT_TRUE(second.HasLine("[error] Pimlaro is already running with the data folder " + dir.Path() + "; close it first"));
}

TEST(PlayerStore, TheFolderIsHeldFromItsClaimWhileTheStoreOpensOnAnotherThread) {
  test::TempDir dir;
  PlayerStore first = PlayerStore::Claim(dir.Path(), false);
  EXPECT_EQ(PlayerStore::Open(dir.Path(), false).kind(), PlayerStore::Kind::AlreadyRunning);
  EXPECT_FALSE(std::filesystem::exists(dir.File("settings.db")));
  std::thread([&] { first.OpenClaimed(); }).join();
  ASSERT_EQ(first.kind(), PlayerStore::Kind::Folder);
  EXPECT_TRUE(first.store().SetInt("coin", 5));
  EXPECT_EQ(PlayerStore::Open(dir.Path(), false).kind(), PlayerStore::Kind::AlreadyRunning);
}

TEST(PlayerStore, TheFolderIsFreeAgainOnceTheGameEndsHoweverItEnds) {
  test::TempDir dir;
  test::ChildRun killed = test::RunInChild([&] {
    PlayerStore held = PlayerStore::Open(dir.Path(), false);
    held.store().SetInt("coin", 70);
    ::raise(SIGKILL);
    return 0;
  });
  EXPECT_EQ(killed.status, 128 + SIGKILL);
  PlayerStore next = PlayerStore::Open(dir.Path(), false);
  ASSERT_EQ(next.kind(), PlayerStore::Kind::Folder);
  EXPECT_EQ(next.store().GetInt("coin", 0), 70);
}

TEST(PlayerStore, AFolderThatCantBeUsedGivesMemoryAndLeavesTheFolderFree) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("settings.db"));  // a folder where the store should be
  CaptureLogSink log;
  PlayerStore troubled = PlayerStore::Open(dir.Path(), false);
  EXPECT_EQ(troubled.kind(), PlayerStore::Kind::Memory);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.ContainsError("Settings store unavailable (" + dir.File("settings.db") + " is not a regular file)"));
  EXPECT_TRUE(troubled.store().SetInt("coin", 3));
  std::filesystem::remove(dir.File("settings.db"));
  EXPECT_EQ(PlayerStore::Open(dir.Path(), false).kind(), PlayerStore::Kind::Folder);
}

}  // namespace
}  // namespace pim
