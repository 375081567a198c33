// Killed at any moment, the game loses no acknowledged win and never records half of one: the real
// launch path and play scene run in a child on a real data folder and are killed with SIGKILL at random.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "level_bot.h"
#include "platform/io/player_store.h"
#include "platform/io/sqlite_settings_store.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

using test::Address;

// Kills in a CI run; PIM_KILLS asks for more (1,000 for a long night).
int KillCount() {
  const char* asked = std::getenv("PIM_KILLS");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : 50;
}

// Every tenth launch begins a new player in an empty folder, so first starts are killed too.
constexpr int kLaunchesPerPlayer = 10;

struct Progress {
  int completed = 0;  // over every pack
  int stars = 0;
};

Progress Read(SettingsStore& store, const std::vector<Address>& levels) {
  Progress p;
  std::vector<std::pair<int, int>> packs;
  for (const Address& a : levels) {
    if (packs.empty() || packs.back() != std::pair(a.group, a.pack)) packs.emplace_back(a.group, a.pack);
  }
  for (auto [group, pack] : packs) p.completed += store.GetInt(PlayerProfile::ProgressKey(group, pack), 0);
  p.stars = store.GetInt("star", 0);
  return p;
}

// SQLite's own verdict, from a connection of its own; it may recover the log a kill left, as any next
// launch would (a read-only connection could not read a log without its shared-memory file).
std::string QuickCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

class KillTest : public test::LevelBotTest {
 protected:
  // The game: launches on the folder, then wins the next level again and again, telling the parent the
  // progress after each win is stored. Never returns.
  [[noreturn]] void RunTheGame(const std::string& dir, int report) {
    PlayerStore player = PlayerStore::Open(dir, false);
    if (player.kind() != PlayerStore::Kind::Folder) _exit(3);
    Settings::SetStore(&player.store());
    BuildOverPackagedLevels();
    const std::vector<Address> levels = test::PackagedLevels();
    PlayerProfile& profile = *PlayerProfile::Instance();
    for (std::size_t turn = 0;; ++turn) {
      // The first level not yet won; when all are won, replays keep the writes coming.
      Address next = levels[turn % levels.size()];
      for (const Address& a : levels) {
        if (a.level >= profile.GetCompletedLevels(a.group, a.pack)) {
          next = a;
          break;
        }
      }
      if (!PlayToTheWin(next)) _exit(4);
      const Progress p = Read(player.store(), levels);
      const int line[2] = {p.completed, p.stars};
      if (write(report, line, sizeof line) != sizeof line) _exit(5);
    }
  }
};

TEST_F(KillTest, ProgressAndStarsSurviveKillsAtAnyMomentWithoutGoingBackOrAhead) {
  Resources::SetRoot("");
  const std::vector<Address> levels = test::PackagedLevels();
  ASSERT_FALSE(levels.empty());
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> delayMs(0, 250);
  const int kills = KillCount();

  std::unique_ptr<test::TempDir> dir;
  Progress seen;  // what the store held after the last kill
  int wins = 0, survived = 0;
  for (int launch = 0; launch < kills; ++launch) {
    if (launch % kLaunchesPerPlayer == 0) {
      dir = std::make_unique<test::TempDir>();
      seen = {};
    }
    SCOPED_TRACE(testing::Message() << "launch " << launch);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunTheGame(dir->Path(), fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself with status " << WEXITSTATUS(status);

    // The last progress the game heard was stored before it was killed.
    Progress acknowledged = seen;
    int line[2];
    while (read(fds[0], line, sizeof line) == sizeof line) {
      acknowledged = {line[0], line[1]};
      ++wins;
    }
    close(fds[0]);

    CaptureLogSink log;
    const std::string db = dir->File("settings.db");
    if (!std::filesystem::exists(db)) {
      ASSERT_EQ(acknowledged.completed, 0) << "the store vanished";
      continue;  // killed before its first start made a store
    }
    ASSERT_EQ(QuickCheck(db), "ok");
    auto store = SqliteSettingsStore::Open(dir->Path());
    ASSERT_NE(store, nullptr) << "the store does not open after a kill";
    ASSERT_FALSE(log.ContainsError("")) << log.Lines().front().text;
    const Progress now = Read(*store, levels);
    ASSERT_EQ(now.stars, now.completed) << "a star without its progress, or progress without its star";
    ASSERT_GE(now.completed, acknowledged.completed) << "an acknowledged win was lost";
    ASSERT_LE(now.completed, acknowledged.completed + 1) << "progress jumped ahead";
    ASSERT_GE(now.completed, seen.completed) << "progress went backwards";
    seen = now;
    ++survived;
  }
  std::printf("kill test: %d kills, %d stores checked after them, %d wins acknowledged\n", kills, survived, wins);
}

}  // namespace
}  // namespace pim
