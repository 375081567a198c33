// Killed at any moment, the game loses nothing it has acknowledged and never records half of an event: the
// real launch path and game scene run in a child on a real data folder, play through the pointer (wins, the
// HUD's and the result's videos, mystery boxes, the day's gift on days that change between launches), tell
// the parent each event before and after it is stored, and are killed with SIGKILL at random.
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
#include "platform/io/calendar.h"
#include "platform/io/player_store.h"
#include "platform/io/sqlite_settings_store.h"
#include "rewards/flyer.h"
#include "rewards/ui_daily_reward.h"
#include "rewards/ui_mystery_box.h"
#include "rewards/ui_panel_result.h"
#include "support/game_fixture.h"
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

// Every tenth launch begins a new player in an empty folder, so first starts are killed too; the calendar
// moves on a day every third launch, so a day's gift is owed at some launches and claimed at others.
constexpr int kLaunchesPerPlayer = 10;
constexpr int kLaunchesPerDay = 3;
// A launch takes about 40 ms in the sanitizer build, a level with its result and videos about 70 ms.
constexpr int kMaxLifeMs = 400;

// What the parent checks in the store: every number an event may change.
struct Stored {
  int completed = 0;  // over every pack
  int stars = 0;
  int coins = 50;
  int day = 0;  // gifts claimed
  bool operator==(const Stored&) const = default;
};

// One event the child is about to store: exact changes, the coins a range (a mystery box's prize).
struct Change {
  int completed = 0, stars = 0, day = 0;
  int coinsMin = 0, coinsMax = 0;
  bool Allows(const Stored& before, const Stored& after) const {
    const int coins = after.coins - before.coins;
    return after.completed == before.completed + completed && after.stars == before.stars + stars &&
           after.day == before.day + day && coins >= coinsMin && coins <= coinsMax;
  }
};

// The child's lines to the parent, fixed-size.
struct Line {
  enum Kind : int { Acknowledged, About, CoinsFlying, CoinsLanded } kind;
  Stored stored;  // Acknowledged: what the store holds
  Change change;  // About: the event now being stored
};

Stored Read(SettingsStore& store, const std::vector<Address>& levels) {
  Stored s;
  std::vector<std::pair<int, int>> packs;
  for (const Address& a : levels) {
    if (packs.empty() || packs.back() != std::pair(a.group, a.pack)) packs.emplace_back(a.group, a.pack);
  }
  for (auto [group, pack] : packs) s.completed += store.GetInt(PlayerProfile::ProgressKey(group, pack), 0);
  s.stars = store.GetInt("star", 0);
  s.coins = store.GetInt("coin", 50);
  s.day = store.GetInt("DailyGiftCurrentDay", 0);
  return s;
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

// Tells the parent when the first coin takes off and when the last one has landed.
class FlightWatch : public Component {
 public:
  int report = -1;
  void Update() override {
    const bool flying = Flyer::InFlight() > 0;
    if (flying == m_Flying) return;
    m_Flying = flying;
    Line line{flying ? Line::CoinsFlying : Line::CoinsLanded, {}, {}};
    if (write(report, &line, sizeof line) != sizeof line) _exit(5);
  }

 private:
  bool m_Flying = false;
};

class KillTest : public test::GameTest {
 protected:
  // The game: launches on the folder on that day, then plays level after level, telling the parent each
  // event it is about to store and what the store holds once it has. Never returns; exits with a status of
  // its own when the store ever holds what no event explains.
  [[noreturn]] void RunTheGame(const std::string& dir, int report, Date today) {
    PlayerStore player = PlayerStore::Open(dir, false);
    if (player.kind() != PlayerStore::Kind::Folder) _exit(3);
    SettingsStore& store = player.store();
    Settings::SetStore(&store);
    Resources::SetRoot("");
    Calendar::SetTodayForTesting(today);
    m_Report = report;
    m_Levels = test::PackagedLevels();
    if (store.GetInt(UIManager::kFirstOpenKey, 0) == 0) store.SetInt(UIManager::kFirstOpenKey, 1);
    beforeStart = [report](Scene& s) { s.CreateObject("FlightWatch")->AddComponent<FlightWatch>()->report = report; };
    Launch();
    // The review prompt would cover the result; its own tests are elsewhere.
    static_cast<UIPanelResult*>(ui->m_LevelResult)->askedReview = true;
    Acknowledge();  // a launch changes nothing of it
    ClaimAWaitingGift();
    for (;;) {
      GoToTheNextLevel();
      PlayALevel();
    }
  }

 private:
  void Send(const Line& line) {
    if (write(m_Report, &line, sizeof line) != sizeof line) _exit(5);
  }
  void About(Change change) {
    m_Change = change;
    Send({Line::About, {}, change});
  }
  void Acknowledge() {
    const Stored now = Read(Settings::Store(), m_Levels);
    if (m_Acknowledged && !m_Change.Allows(*m_Acknowledged, now)) {
      std::fprintf(stderr, "stored %d levels, %d stars, %d coins, day %d after %d, %d, %d, day %d\n", now.completed,
                   now.stars, now.coins, now.day, m_Acknowledged->completed, m_Acknowledged->stars,
                   m_Acknowledged->coins, m_Acknowledged->day);
      _exit(6);
    }
    m_Acknowledged = now;
    m_Change = {};
    Send({Line::Acknowledged, now, {}});
  }
  void TapOrExit(const std::string& id) {
    if (!Tap(id)) _exit(7);
  }
  template <class Done>
  void Await(const char* what, Done done) {
    if (engine.RunUntil(done, 400)) return;
    std::fprintf(stderr, "waited in vain for %s on level %d-%d-%d; topmost popup \"%s\" screen %d pending %d completing %d loaded %d full %d\n", what, game->group(),
                 game->pack(), game->level(), Topmost().c_str(), (int)ui->screen(), ui->ChangePending(), game->completing(), game->levelLoaded(), game->state().IsFull());
    _exit(8);
  }
  // The next level not yet won; when all are won, the first again.
  Address NextLevel() {
    for (const Address& a : m_Levels)
      if (a.level >= PlayerProfile::Instance()->GetCompletedLevels(a.group, a.pack)) return a;
    return m_Levels.front();
  }

  // Presses on the piece (on the first of its tiles that picks it rather than a neighbour) and carries it to
  // its solution place in a few moves, as a finger does.
  void Carry(Block& piece) {
    for (int i = 0; i < piece.m_Tile.rows() && game->held() != &piece.gameObject(); ++i)
      for (int j = 0; j < piece.m_Tile.cols() && game->held() != &piece.gameObject(); ++j) {
        if (!piece.m_Tile.at(i, j)) continue;
        if (game->held()) {
          backend.Release();
          Frames(1);
        }
        backend.PressAtWorld(piece.m_Tile.at(i, j)->transform().position());
        Frames(1);
      }
    const Vec3 to = PointerFor(piece, SolutionCorner(piece));
    for (int step = 1; step <= 10; ++step) {
      backend.MoveToWorld(to + Vec3{0, -0.3f * static_cast<float>(10 - step), 0});
      Frames(1);
    }
    backend.ReleaseAtWorld(to);
    Frames(1);
  }

  // From the menu or the packs (after a pack's last level) through the screens to the next level to play;
  // from a level, nowhere: Next has loaded it.
  void GoToTheNextLevel() {
    if (ui->screen() == ScreenState::Ingame) return;
    const Address next = NextLevel();
    auto changeTo = [&](ScreenState screen) {
      Await("a screen change", [&] { return !ui->ChangePending() && ui->screen() == screen; });
      Frames(2);
    };
    if (ui->screen() == ScreenState::MainMenu) {
      TapOrExit("UIMainMenu.OnPlay");
      changeTo(ScreenState::PackageSelect);
    }
    TapOrExit("UIPackageSelect.pack." + std::to_string(next.group) + "-" + std::to_string(next.pack));
    changeTo(ScreenState::LevelSelect);
    TapOrExit("UILevelSelect.level." + std::to_string(next.level));
    changeTo(ScreenState::Ingame);
  }

  void ClaimAWaitingGift() {
    if (!Open("UIDailyReward")) return;
    About({0, 0, 1, UIDailyReward::TodaysAmount(), UIDailyReward::TodaysAmount()});
    TapOrExit("UIDailyReward.OnOK");
    Acknowledge();
    Await("the daily reward to close", [&] { return !Open("UIDailyReward"); });
  }

  void PlayALevel() {
    if (Button* video = Find("UIIngame.OnWatchForHint"); video && video->IsInteractable()) {
      About({0, 0, 0, 25, 25});
      TapOrExit("UIIngame.OnWatchForHint");
      Acknowledge();
    }
    const bool first = game->level() >= PlayerProfile::Instance()->GetCompletedLevels(game->group(), game->pack());
    About({first ? 1 : 0, first ? 1 : 0, 0, 0, 0});
    const std::vector<Block*> pieces = game->blocks();
    for (Block* piece : pieces) Carry(*piece);
    if (!game->state().IsFull()) {
      std::fprintf(stderr, "level %d-%d-%d not won; popups %zu, topmost %s\n", game->group(), game->pack(),
                   game->level(), ui->openPopups().size(), Topmost().c_str());
      _exit(9);
    }
    Acknowledge();  // stored as the board filled

    Await("the box or the result", [&] { return Open("UIMysteryBox") || Open("UIPanelResult"); });
    if (Open("UIMysteryBox")) {
      const bool firstBox = Settings::Store().GetInt(UIMysteryBox::kFirstTimeKey, 0) == 0;
      About({0, 0, 0, firstBox ? 100 : 50, 100});
      TapOrExit("UIMysteryBox.Open");
      Acknowledge();
      Await("the result after the box", [&] { return Open("UIPanelResult"); });
    }
    auto* result = static_cast<UIPanelResult*>(ui->m_LevelResult);
    Await("the result's video", [&] { return result->m_ButtonWatch->activeSelf(); });
    About({0, 0, 0, 50, 50});
    TapOrExit("UIPanelResult.OnWatch");
    Acknowledge();
    TapOrExit("UIPanelResult.OnNext");
    Await("the next level", [&] {
      return !ui->ChangePending() && (ui->screen() != ScreenState::Ingame || (game->levelLoaded() && !game->completing()));
    });
    ClaimAWaitingGift();
  }

  int m_Report = -1;
  std::vector<Address> m_Levels;
  std::optional<Stored> m_Acknowledged;
  Change m_Change;
};

TEST_F(KillTest, NothingStoredIsLostHalfWrittenOrAheadOfItsEventWhenKilledAtAnyMoment) {
  Resources::SetRoot("");
  const std::vector<Address> levels = test::PackagedLevels();
  ASSERT_FALSE(levels.empty());
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> lifeMs(0, kMaxLifeMs);
  const int kills = KillCount();

  std::unique_ptr<test::TempDir> dir;
  Stored seen;  // what the store held after the last kill
  int survived = 0, wins = 0, grants = 0, claims = 0, inFlight = 0;
  for (int launch = 0; launch < kills; ++launch) {
    if (launch % kLaunchesPerPlayer == 0) {
      dir = std::make_unique<test::TempDir>();
      seen = {};
    }
    const Date today{2026, 12, 17 + launch % kLaunchesPerPlayer / kLaunchesPerDay};
    SCOPED_TRACE(testing::Message() << "launch " << launch);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunTheGame(dir->Path(), fds[1], today);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself with status " << WEXITSTATUS(status)
                                     << " (6: the store held what no event explains)";

    // The last state the game heard was stored, and the event it was storing when killed, if any.
    Stored acknowledged = seen;
    std::optional<Change> storing;
    bool flying = false;
    Line line;
    while (read(fds[0], &line, sizeof line) == sizeof line) {
      switch (line.kind) {
        case Line::Acknowledged:
          EXPECT_TRUE(!storing ? line.stored == acknowledged : storing->Allows(acknowledged, line.stored));
          acknowledged = line.stored;
          if (storing) {
            wins += storing->completed;
            claims += storing->day;
            if (storing->coinsMax > 0 && storing->day == 0) ++grants;
          }
          storing.reset();
          break;
        case Line::About: storing = line.change; break;
        case Line::CoinsFlying: flying = true; break;
        case Line::CoinsLanded: flying = false; break;
      }
    }
    close(fds[0]);

    CaptureLogSink log;
    const std::string db = dir->File("settings.db");
    if (!std::filesystem::exists(db)) {
      ASSERT_EQ(acknowledged, Stored{}) << "the store vanished";
      continue;  // killed before its first start made a store
    }
    ASSERT_EQ(QuickCheck(db), "ok");
    auto store = SqliteSettingsStore::Open(dir->Path());
    ASSERT_NE(store, nullptr) << "the store does not open after a kill";
    ASSERT_FALSE(log.ContainsError("")) << log.Lines().front().text;
    const Stored now = Read(*store, levels);
    ASSERT_EQ(now.stars, now.completed) << "a star without its progress, or progress without its star";
    // Either the event being stored made it whole, or nothing of it did.
    ASSERT_TRUE(now == acknowledged || (storing && storing->Allows(acknowledged, now)))
        << "stored: " << now.completed << " levels, " << now.stars << " stars, " << now.coins << " coins, day "
        << now.day << "; acknowledged: " << acknowledged.completed << ", " << acknowledged.stars << ", "
        << acknowledged.coins << ", day " << acknowledged.day;
    ASSERT_GE(now.completed, seen.completed) << "progress went backwards";
    seen = now;
    ++survived;
    if (flying) ++inFlight;
  }
  std::printf("kill test: %d kills, %d stores checked after them (coins, stars, progress, gift days); acknowledged: "
              "%d wins, %d video and box grants, %d daily gifts; %d kills while coins were in the air\n",
              kills, survived, wins, grants, claims, inFlight);
}

}  // namespace
}  // namespace pim
