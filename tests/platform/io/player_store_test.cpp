// One game per data folder: the second one is told so, or runs in memory when headless.
#include "platform/io/player_store.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/base/log.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

TEST(PlayerStore, ASecondGameOnTheFolderIsRefusedOrKeptInMemory) {
  test::TempDir dir;
  // Stays alive to the end of the test, since this object is what holds the folder.
  PlayerStore first = PlayerStore::Open(dir.Path(), false);
  ASSERT_EQ(first.kind(), PlayerStore::Kind::Folder);
  ASSERT_TRUE(first.store().SetInt("coin", 80));

  CaptureLogSink log;
  // Another process, as a second launch would be.
  test::ChildRun windowed = test::RunInChild([&] {
    PlayerStore second = PlayerStore::Open(dir.Path(), false);
    // The child can report back only through its exit status, so the expected kind becomes 0.
    return second.kind() == PlayerStore::Kind::AlreadyRunning ? 0 : 1;
  });
  EXPECT_EQ(windowed.status, 0);
  EXPECT_TRUE(windowed.HasLine("[error] Pimlaro is already running with the data folder " + dir.Path()));

  // Status 1 means the wrong kind of store, 2 a memory store that lost its value.
  test::ChildRun headless = test::RunInChild([&] {
    PlayerStore second = PlayerStore::Open(dir.Path(), true);
    if (second.kind() != PlayerStore::Kind::Memory) return 1;
    second.store().SetInt("coin", 1);
    return second.store().GetInt("coin", 0) == 1 ? 0 : 2;
  });
  EXPECT_EQ(headless.status, 0);
  EXPECT_TRUE(headless.HasLine("keeps its settings in memory"));
  // Running without a window beside another game is allowed, so it is mentioned in the log but not
  // as an error.
  EXPECT_FALSE(headless.HasLine("[error]"));
  EXPECT_FALSE(windowed.HasLine("damaged") || headless.HasLine("damaged"));
  // The headless run wrote 1 to the same key; the 80 here shows that its write stayed in its own
  // memory.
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
  // Claiming takes hold of the folder without creating the settings file; OpenClaimed does the
  // slower part later.
  PlayerStore first = PlayerStore::Claim(dir.Path(), false);
  EXPECT_EQ(PlayerStore::Open(dir.Path(), false).kind(), PlayerStore::Kind::AlreadyRunning);
  EXPECT_FALSE(std::filesystem::exists(dir.File("settings.db")));
  // Joined at once, so the store is handed from thread to thread and never used by two at the same
  // time.
  std::thread([&] { first.OpenClaimed(); }).join();
  ASSERT_EQ(first.kind(), PlayerStore::Kind::Folder);
  EXPECT_TRUE(first.store().SetInt("coin", 5));
  EXPECT_EQ(PlayerStore::Open(dir.Path(), false).kind(), PlayerStore::Kind::AlreadyRunning);
}

TEST(PlayerStore, TheFolderIsFreeAgainOnceTheGameEndsHoweverItEnds) {
  test::TempDir dir;
  // SIGKILL can't be caught, so no destructor runs in the child: the system itself has to release
  // the folder, and the value must already be stored when SetInt returns.
  test::ChildRun killed = test::RunInChild([&] {
    PlayerStore held = PlayerStore::Open(dir.Path(), false);
    held.store().SetInt("coin", 70);
    ::raise(SIGKILL);
    return 0;
  });
  // A child ended by a signal reports 128 plus the signal number.
  EXPECT_EQ(killed.status, 128 + SIGKILL);
  PlayerStore next = PlayerStore::Open(dir.Path(), false);
  ASSERT_EQ(next.kind(), PlayerStore::Kind::Folder);
  EXPECT_EQ(next.store().GetInt("coin", 0), 70);
}

// A game killed inside a write leaves its temporary file in the data folder; the next game to claim the
// folder removes it, and says so.
TEST(PlayerStore, AWriteKilledPartWayLeavesATemporaryThatTheNextClaimOfTheFolderRemoves) {
  test::TempDir dir;
  auto temporaries = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      n += e.path().filename().string().starts_with(".reminders.json.tmp-");
    return n;
  };
  ASSERT_EQ(test::KillInsideAWrite(dir.File("reminders.json")).status, 128 + SIGXFSZ);
  ASSERT_EQ(temporaries(), 1);

  CaptureLogSink log;
  PlayerStore next = PlayerStore::Open(dir.Path(), false);
  ASSERT_EQ(next.kind(), PlayerStore::Kind::Folder);
  EXPECT_EQ(temporaries(), 0);
  EXPECT_TRUE(log.Contains("Removed 1 temporary file of unfinished writes from " + dir.Path()));
}

TEST(PlayerStore, AFolderThatCantBeUsedGivesMemoryAndLeavesTheFolderFree) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("settings.db"));  // a folder where the store should be
  CaptureLogSink log;
  PlayerStore troubled = PlayerStore::Open(dir.Path(), false);
  EXPECT_EQ(troubled.kind(), PlayerStore::Kind::Memory);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.ContainsError("Settings store unavailable (" + dir.File("settings.db") + " is not a regular file)"));
  EXPECT_TRUE(log.Contains("this run starts from the defaults, in memory only"));
  EXPECT_TRUE(troubled.store().SavingRefused());
  EXPECT_TRUE(troubled.store().SetInt("coin", 3));
  std::filesystem::remove(dir.File("settings.db"));
  EXPECT_EQ(PlayerStore::Open(dir.Path(), false).kind(), PlayerStore::Kind::Folder);
}

// The data folder deleted while the game runs (by a cleaner, or the player): the next change notices it,
// the folder and its store are made anew with the whole run, and the new folder is held as the old one was.
TEST(PlayerStore, ADataFolderDeletedMidRunIsMadeAnewWithTheWholeRun) {
  test::TempDir root;
  const std::string dir = root.File("data");
  {
    PlayerStore game = PlayerStore::Open(dir, false);
    ASSERT_EQ(game.kind(), PlayerStore::Kind::Folder);
    game.store().SetInt("coin", 355);
    game.store().SetInt("star", 4);
    std::filesystem::remove_all(dir);
    CaptureLogSink log;
    {
      SettingsTransaction win(game.store());
      game.store().SetInt("star", 5);
      game.store().SetInt("0-0", 5);
      EXPECT_TRUE(win.Commit());
    }
    EXPECT_FALSE(game.store().SavingRefused()) << "the new store took the run at once";
    EXPECT_EQ(log.Count("deleted or replaced while the game ran"), 1);
    EXPECT_TRUE(log.Contains("Settings store opened again"));
    test::ChildRun second = test::RunInChild([&] {
      return PlayerStore::Open(dir, false).kind() == PlayerStore::Kind::AlreadyRunning ? 0 : 1;
    });
    EXPECT_EQ(second.status, 0) << "a second game runs on the new folder beside the first";
  }
  PlayerStore next = PlayerStore::Open(dir, false);
  ASSERT_EQ(next.kind(), PlayerStore::Kind::Folder);
  EXPECT_EQ(next.store().GetInt("coin", 50), 355);
  EXPECT_EQ(next.store().GetInt("star", 0), 5);
  EXPECT_EQ(next.store().GetInt("0-0", 0), 5);
}

// Trouble at launch that keeps the store from being written. The backup holds 200 coins and 2 stars, the
// store 355 and 5: the run must show the player's own values, and write only what it read from the store.
TEST(PlayerStore, ALaunchInTroublePlaysFromThePlayersOwnValues) {
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> apply, undo;
    int coins, stars;   // what the run shows
    bool writesBack;    // whether the run's changes reach the store once the trouble has gone
  };
  sqlite3* other = nullptr;
  const Case cases[] = {
      {"LockedByAnotherProgram",
       [&](const test::TempDir& d) {
         sqlite3_open(d.File("settings.db").c_str(), &other);
         sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
       },
       [&](const test::TempDir&) {
         sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(other);
       },
       355, 5, true},
      {"StoreIsADanglingLink",
       [](const test::TempDir& d) {
         std::filesystem::rename(d.File("settings.db"), d.File("moved.db"));
         std::filesystem::create_symlink(d.File("elsewhere.db"), d.File("settings.db"));
       },
       [](const test::TempDir& d) {
         std::filesystem::remove(d.File("settings.db"));
         std::filesystem::rename(d.File("moved.db"), d.File("settings.db"));
       },
       200, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    for (auto [coins, stars] : {std::pair{200, 2}, std::pair{355, 5}}) {
      PlayerStore launch = PlayerStore::Open(dir.Path(), false);
      launch.store().SetInt("coin", coins);
      launch.store().SetInt("star", stars);
    }
    c.apply(dir);
    {
      CaptureLogSink log;
      PlayerStore troubled = PlayerStore::Open(dir.Path(), false);
      EXPECT_EQ(troubled.kind(), PlayerStore::Kind::Memory);
      EXPECT_EQ(troubled.store().GetInt("coin", 50), c.coins);
      EXPECT_EQ(troubled.store().GetInt("star", 0), c.stars);
      EXPECT_TRUE(troubled.store().SavingRefused());
      EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) { return l.level == LogLevel::Error; }),
                1);
      troubled.store().SetInt("coin", c.coins + 25);
      c.undo(dir);
      troubled.Poll(0);
      troubled.Poll(FallbackSettingsStore::kRetrySeconds);
      EXPECT_EQ(troubled.store().SavingRefused(), !c.writesBack);
    }
    PlayerStore next = PlayerStore::Open(dir.Path(), false);
    ASSERT_EQ(next.kind(), PlayerStore::Kind::Folder);
    EXPECT_EQ(next.store().GetInt("coin", 50), c.writesBack ? c.coins + 25 : 355);
    EXPECT_EQ(next.store().GetInt("star", 0), 5);
  }
}

}  // namespace
}  // namespace pim
