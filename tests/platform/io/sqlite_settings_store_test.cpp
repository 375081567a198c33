// Durability and recovery of the SQLite settings store.
#include "platform/io/sqlite_settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/base/log.h"
#include "platform/io/fallback_settings_store.h"
#include "support/child_process.h"
#include "support/sync_counting_vfs.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

// A path that can't be opened reads as an empty string, with no error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The old content is replaced whole. The unnamed stream closes at the end of the statement, so the
// bytes are in the file before the caller's next step.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// KeyOf(12) gives "k12", so different numbers never share a key.
std::string KeyOf(int i) {
  std::string key = std::to_string(i);
  key.insert(key.begin(), 'k');  // written this way to dodge a false -Wrestrict in optimised builds
  return key;
}

// Searching backwards from position 0 can only match at the start of the name, so this is a prefix
// test. It returns bare names, which callers join to the folder again before reading.
std::vector<std::string> DamagedFiles(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("settings.db.damaged-", 0) == 0) found.push_back(name);
  }
  return found;
}

TEST(SqliteSettingsStore, ValuesSurviveCloseAndReopen) {
  test::TempDir dir;
  {
    // Neither "nested" nor "data" exists yet, so the store has to make both levels itself. The
    // inner scope closes it before the second open, which therefore reads from disk.
    auto store = SqliteSettingsStore::Open(dir.Path() + "/nested/data");
    ASSERT_NE(store, nullptr);
    store->SetInt("coin", 125);
    store->SetString("DailyGiftLastDay", "12/17/2026 12:00:00 AM");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  auto store = SqliteSettingsStore::Open(dir.Path() + "/nested/data");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coin", 50), 125);
  EXPECT_EQ(store->GetString("DailyGiftLastDay"), "12/17/2026 12:00:00 AM");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_TRUE(fs::exists(dir.Path() + "/nested/data/settings.db.bak"));
}

// The child writes k0, k1, k2 and so on, and sends each number down a pipe only once its SetInt
// has returned true. The parent kills it in mid-stream, and then looks in the store for every
// number it received.
TEST(SqliteSettingsStore, KilledWriterLosesNoAcknowledgedWrite) {
  test::TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // With its own read end closed, the child gets a failed write or a signal if the parent dies,
    // rather than blocking for good on a full pipe.
    close(fds[0]);
    auto store = SqliteSettingsStore::Open(dir.Path());
    // The child leaves with _exit so that it doesn't run the exit handlers it inherited from the
    // test program. Codes 2, 3 and 4 tell a failed open, a failed write to the store and a failed
    // write to the pipe apart.
    if (!store) _exit(2);
    for (int i = 0; i < 10'000'000; ++i) {
      if (!store->SetInt(KeyOf(i), i)) _exit(3);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
  }
  // The parent has to drop its copy of the write end, or the read loop below would never see the
  // end of the pipe after the child is gone.
  close(fds[1]);
  int last = -1;
  int acked = 0;
  bool killed = false;
  while (read(fds[0], &last, sizeof last) == sizeof last) {
    // The loop keeps reading after the kill, because numbers sent before it may still be waiting
    // in the pipe. Those writes were acknowledged as well, so last has to be the final number
    // sent, not the 300th.
    if (++acked == 300 && !killed) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that ended by itself, through an error code or by finishing its loop, would prove
  // nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
  // Numbers start at 0, so the 300th acknowledgement carries 299.
  ASSERT_GE(last, 299);

  CaptureLogSink log;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(log.ContainsError("damaged"));
  // The key after last may be there too, if the kill fell between its commit and its message.
  // Nobody was told of that write, so it isn't checked.
  for (int i = 0; i <= last; ++i) ASSERT_EQ(store->GetInt(KeyOf(i), -1), i) << "lost write " << i;
}

// Ways a store file goes bad on a device.
struct Damage {
  const char* name;
  // Changes the file at the given path in place, and is called only while no store is open on it.
  std::function<void(const std::string& path)> apply;
};

const Damage kDamages[] = {
    {"Empty", [](const std::string& p) { fs::resize_file(p, 0); }},
    {"NotADatabase", [](const std::string& p) { WriteFile(p, "coin=50\nstar=3\nthis is a text file, not a store\n"); }},
    {"Truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"Scribbled",
     [](const std::string& p) {
       // Bytes 4096 to 12287 are overwritten and the first 4096 are kept. SQLite's header is in
       // the first 100 bytes, so the file still begins like a database and the damage lies further
       // in, unlike the text file above.
       std::string bytes = ReadFile(p);
       for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 3; ++i) bytes[i] = static_cast<char>(0xA5);
       WriteFile(p, bytes);
     }},
};

// The order matters: CaseName uses the numeric value as an index into its list of names.
enum class BackupState { Sound, Missing, Damaged };

struct DamageCase {
  Damage damage;
  BackupState backup;
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

// Two launches prepare the files: the first stores coin = 7, the second backs that up and adds
// rows the backup doesn't have. The third launch finds the damage. It must read 7 where the backup
// is sound and the caller's default of 50 where it isn't, and must still be writable.
TEST_P(DamagedStore, IsMovedAsideAndReplacedWithoutACrash) {
  test::TempDir dir;
  const std::string db = dir.File("settings.db");
  {
    auto store = SqliteSettingsStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    store->SetInt("coin", 7);
  }
  {
    // This launch backs up coin = 7, then writes enough rows to span many pages.
    auto store = SqliteSettingsStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    // The values alone come to 40,000 bytes, which gives the half cut and the scribbling enough
    // pages to hit.
    for (int i = 0; i < 400; ++i) store->SetString("filler-" + std::to_string(i), std::string(100, 'x'));
  }
  const BackupState backup = GetParam().backup;
  // The backup is changed only after both stores have closed, since a launch makes a backup of its
  // own.
  if (backup == BackupState::Missing) fs::remove(dir.File("settings.db.bak"));
  if (backup == BackupState::Damaged) WriteFile(dir.File("settings.db.bak"), "not a backup either");
  GetParam().damage.apply(db);
  // Taken after the damage and before the launch, so the comparison below shows that the file was
  // moved aside byte for byte, not repaired or rewritten on the way.
  const std::string damagedBytes = ReadFile(db);

  CaptureLogSink log;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.Count("Settings store damaged"), 1);
  EXPECT_TRUE(log.ContainsError("moved to " + db + ".damaged-"));

  auto damaged = DamagedFiles(dir.Path());
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(ReadFile(dir.File(damaged[0])), damagedBytes);

  if (backup == BackupState::Sound) {
    EXPECT_TRUE(log.ContainsError("restored from backup"));
    EXPECT_EQ(store->GetInt("coin", 50), 7);
  } else {
    EXPECT_TRUE(log.ContainsError("starting from defaults"));
    EXPECT_EQ(store->GetInt("coin", 50), 50);
  }
  // The filler was written after the backup, so finding it here would mean that rows came from the
  // damaged file.
  EXPECT_FALSE(store->HasKey("filler-0"));
  EXPECT_TRUE(store->SetInt("coin", 9));
  // Without the reset, the new store would be opened before the assignment closed the old one, and
  // two connections would overlap.
  store.reset();
  store = SqliteSettingsStore::Open(dir.Path());
  EXPECT_EQ(store->GetInt("coin", 50), 9);
}

// Four kinds of damage with three backup states make 12 pairs; leaving out Empty with a missing or
// a damaged backup brings them to 10.
std::vector<DamageCase> AllDamageCases() {
  std::vector<DamageCase> cases;
  for (const Damage& d : kDamages) {
    for (BackupState b : {BackupState::Sound, BackupState::Missing, BackupState::Damaged}) {
      // An empty file beside no sound backup is a first start that never finished, not damage.
      if (std::string(d.name) == "Empty" && b != BackupState::Sound) continue;
      cases.push_back({d, b});
    }
  }
  return cases;
}

// Gives names such as Truncated_NoBackup. GoogleTest wants them unique and made of letters, digits
// and underscores.
std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
  const char* backups[] = {"SoundBackup", "NoBackup", "DamagedBackup"};
  return std::string(info.param.damage.name) + "_" + backups[static_cast<int>(info.param.backup)];
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(AllDamageCases()), CaseName);

// The disk fills under the player's store (the SQLite file inside the run's fallback): every write of the
// run is kept, one line says so, and once there is room the next change stores them all in one commit.
TEST(SqliteSettingsStore, FullDiskKeepsEveryWriteOfTheRunAndStoresThemOnceThereIsRoom) {
  test::TempDir dir;
  // SQLite picks a connection's VFS when it opens it, so the counter has to be there before the
  // store.
  test::SyncCountingVfs vfs;
  std::unique_ptr<SqliteSettingsStore> sqlite = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(sqlite, nullptr);
  // The pointer is moved into the fallback store below, but the object stays where it is, so this
  // reference can still change the page limit while the fallback store lives.
  SqliteSettingsStore& file = *sqlite;
  ASSERT_TRUE(sqlite->SetInt("coin", 120));
  int before = vfs.Syncs();
  // One plain write is measured here rather than a sync count written into the test, so the check
  // at the end holds whatever a single commit costs.
  ASSERT_TRUE(sqlite->SetInt("coin", 120));
  const int syncsPerCommit = vfs.Syncs() - before;
  file.LimitPagesForTesting(1);  // no page beyond the current ones

  CaptureLogSink log;
  {
    FallbackSettingsStore store(std::move(sqlite));
    // The 64 values of 2000 characters need 128,000 bytes, far more than the spare room in the
    // current pages. The fallback store must accept each one all the same.
    for (int i = 0; i < 64; ++i) EXPECT_TRUE(store.SetString(KeyOf(i), std::string(2000, 'z')));
    EXPECT_TRUE(store.SavingRefused());
    for (int i = 0; i < 64; ++i) ASSERT_EQ(store.GetString(KeyOf(i)).size(), 2000u) << KeyOf(i);
    EXPECT_EQ(store.GetInt("coin", 50), 120);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsError("Progress can't be saved on this device right now (Settings write failed for key"));
    EXPECT_TRUE(log.ContainsError("full"));

    file.LimitPagesForTesting(1000000);
    before = vfs.Syncs();
    // This single change has to carry the 64 strings along with the new coin value. A commit for
    // each key would show up as many times the measured syncs.
    EXPECT_TRUE(store.SetInt("coin", 125));
    EXPECT_FALSE(store.SavingRefused());
    EXPECT_EQ(vfs.Syncs() - before, syncsPerCommit) << "one commit for the whole run";
  }
  std::unique_ptr<SqliteSettingsStore> next = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetInt("coin", 50), 125);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(next->GetString(KeyOf(i)).size(), 2000u) << KeyOf(i);
}

TEST(SqliteSettingsStore, UnusableFolderGivesNoStoreAndAnErrorLine) {
  test::TempDir dir;
  WriteFile(dir.File("blocker"), "a file where the folder should be");
  CaptureLogSink log;
  // A path can't pass through a regular file, so making the folder fails whatever rights the test
  // runs with.
  EXPECT_EQ(SqliteSettingsStore::Open(dir.File("blocker") + "/data"), nullptr);
  EXPECT_TRUE(log.ContainsError("Settings store unavailable"));
}


// There is no backup here, and that is what tells this case from the Empty damage above, where a
// sound backup shows that the store once held values.
TEST(SqliteSettingsStore, AnEmptyFileLeftByAFirstStartIsMadeAgainNotKept) {
  test::TempDir dir;
  WriteFile(dir.File("settings.db"), "");
  CaptureLogSink log;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Contains("was empty; making it again"));
  EXPECT_FALSE(log.ContainsError("damaged"));
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
  EXPECT_TRUE(store->SetInt("coin", 3));
  EXPECT_GT(fs::file_size(dir.File("settings.db")), 0u);
}

// Conditions that keep a sound store from being used for a while. None of them is damage: the files stay
// as they are, the run keeps its settings in memory, and the next healthy launch finds the store as it was.
struct TroubleCase {
  const char* name;
  // These bind only the child that tries to open the store; the test process applies and undoes
  // the trouble without them. The cases built on permission bits also set asPlayer, because root
  // isn't stopped by such bits.
  test::ChildLimits limits;
  std::function<void(const test::TempDir&)> apply;
  std::function<void(const test::TempDir&)> undo;
  // Part of the log line that must name this trouble, so that a case can't pass by failing for
  // some other cause.
  const char* reason;
  int coinsRead;  // what the run can still read: 7 from the store as it is, 5 from its backup
};

// Another program's connection holding the write lock.
sqlite3* g_Holder = nullptr;

const TroubleCase kTroubles[] = {
    {"WalIsAFolder", {},
     [](const test::TempDir& d) { fs::create_directory(d.File("settings.db-wal")); },
     [](const test::TempDir& d) { fs::remove(d.File("settings.db-wal")); }, "settings.db-wal is not a regular file", 7},
    {"DanglingLink", {},
     [](const test::TempDir& d) {
       // The real store is parked as elsewhere.db, and the link points to moved.db, which doesn't
       // exist. Nothing can be read through it, so the run falls back to the backup's 5 coins.
       fs::rename(d.File("settings.db"), d.File("elsewhere.db"));
       fs::create_symlink(d.File("moved.db"), d.File("settings.db"));
     },
     [](const test::TempDir& d) {
       fs::remove(d.File("settings.db"));
       fs::rename(d.File("elsewhere.db"), d.File("settings.db"));
     },
     "is a link to a missing file", 5},
    {"LockedByAnotherProgram", {},
     [](const test::TempDir& d) {
       sqlite3_open(d.File("settings.db").c_str(), &g_Holder);
       // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would take none before
       // its first statement. Reading stays possible, hence the 7 coins.
       sqlite3_exec(g_Holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
     },
     [](const test::TempDir&) {
       sqlite3_exec(g_Holder, "ROLLBACK", nullptr, nullptr, nullptr);
       sqlite3_close(g_Holder);
       g_Holder = nullptr;
     },
     "locked by another program", 7},
    {"FullDisk", {.maxFileBytes = 4096}, [](const test::TempDir&) {}, [](const test::TempDir&) {}, "disk", 7},
    {"StoreNotReadable", {.asPlayer = true},
     [](const test::TempDir& d) { fs::permissions(d.File("settings.db"), fs::perms::none); },
     [](const test::TempDir& d) { fs::permissions(d.File("settings.db"), fs::perms::owner_read | fs::perms::owner_write); },
     "unable to open", 5},
    {"StoreReadOnly", {.asPlayer = true},
     [](const test::TempDir& d) { fs::permissions(d.File("settings.db"), fs::perms::owner_read); },
     [](const test::TempDir& d) { fs::permissions(d.File("settings.db"), fs::perms::owner_read | fs::perms::owner_write); },
     "the file is read-only", 7},
    {"SharedMemoryReadOnly", {.asPlayer = true},
     [](const test::TempDir& d) {
       // The folder was handed over before this file existed, so it is handed over again to
       // include it, and only then made read-only.
       WriteFile(d.File("settings.db-shm"), "");
       test::HandToPlayer(d.Path());
       fs::permissions(d.File("settings.db-shm"), fs::perms::owner_read);
     },
     [](const test::TempDir& d) { fs::remove(d.File("settings.db-shm")); }, "read-only", 7},
    {"FolderReadOnly", {.asPlayer = true},
     [](const test::TempDir& d) { fs::permissions(d.Path(), fs::perms::owner_read | fs::perms::owner_exec); },
     [](const test::TempDir& d) { fs::permissions(d.Path(), fs::perms::owner_all); }, "is not writable", 7},
};

class TroubledStore : public ::testing::TestWithParam<TroubleCase> {};

// The store, its backup and anything moved aside; SQLite's own journal files may come and go.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) continue;
    // symlink_status looks at the link itself, so a dangling link is recorded as an entry instead
    // of being followed to a missing file.
    if (!fs::is_regular_file(e.symlink_status())) {
      files[name] = "(not a file)";
      continue;
    }
    const std::string bytes = ReadFile(e.path().string());
    files[name] = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

// The trouble is set up here, met by a child process under the case's limits, and cleared here
// again. The files are compared around the child's run, and the last launch must find 7 coins as
// if nothing had happened.
TEST_P(TroubledStore, LeavesEveryFileAndRunsInMemoryUntilItClears) {
  const TroubleCase& c = GetParam();
  test::TempDir dir;
  {
    // The backup holds 5 coins, the store 7: a launch that rolled back to the backup would show it.
    SqliteSettingsStore::Open(dir.Path())->SetInt("coin", 5);
    // Each store is a temporary that closes at the end of its statement. This second launch
    // therefore backs up the 5 before it writes the 7.
    SqliteSettingsStore::Open(dir.Path())->SetInt("coin", 7);
  }
  test::HandToPlayer(dir.Path());
  c.apply(dir);
  // Taken once the trouble is in place, so that the trouble itself doesn't count as a change.
  const auto before = Snapshot(dir.Path());

  // The child's status: 1 when a store opened, else 100 and the coins it could still read.
  test::ChildRun run = test::RunInChild(
      [&] {
        if (SqliteSettingsStore::Open(dir.Path())) return 1;
        SettingsValues read;
        SqliteSettingsStore::ReadWhatCan(dir.Path(), read);
        auto coin = read.find("coin");
        // The status is 107 when the coins came from the store, 105 from the backup, and 100 when
        // none could be read.
        return 100 + (coin == read.end() ? 0 : std::get<int>(coin->second));
      },
      c.limits);
  EXPECT_NE(run.status, 1) << "a store was opened";
  EXPECT_EQ(run.status, 100 + c.coinsRead) << "the player's coins are read from neither the store nor its backup";
  EXPECT_EQ(run.CountLines("[error]"), 1);
  EXPECT_TRUE(run.HasLine("Settings store unavailable (")) << ::testing::PrintToString(run.lines);
  EXPECT_TRUE(run.HasLine(c.reason)) << ::testing::PrintToString(run.lines);
  EXPECT_TRUE(run.HasLine("progress is kept in memory"));
  EXPECT_FALSE(run.HasLine("damaged"));
  EXPECT_EQ(Snapshot(dir.Path()), before);

  c.undo(dir);
  CaptureLogSink log;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coin", 50), 7);
  EXPECT_FALSE(log.ContainsError(""));
}

INSTANTIATE_TEST_SUITE_P(Cases, TroubledStore, ::testing::ValuesIn(kTroubles),
                         [](const auto& info) { return std::string(info.param.name); });

// With a limit of 0 bytes no file can take any content, so the first start fails while making the
// store. An empty settings.db left behind would be met by the next launch, which here must start
// without an error.
TEST(SqliteSettingsStore, AFailedFirstStartLeavesNoFileToBeTakenForAStore) {
  test::TempDir dir;
  test::ChildRun run = test::RunInChild([&] { return SqliteSettingsStore::Open(dir.Path()) ? 1 : 0; },
                                        {.maxFileBytes = 0});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.HasLine("Settings store unavailable ("));
  EXPECT_FALSE(fs::exists(dir.File("settings.db")));
  CaptureLogSink log;
  EXPECT_NE(SqliteSettingsStore::Open(dir.Path()), nullptr);
  EXPECT_FALSE(log.ContainsError(""));
}

// The store opens while the lock is free, so the trouble first shows in a write. Five single
// writes and one transaction then fail, but only one line may be logged for them all.
TEST(SqliteSettingsStore, ALockTakenAfterOpeningCostsOneWaitAndOneLine) {
  test::TempDir dir;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  sqlite3* other = nullptr;
  sqlite3_open(dir.File("settings.db").c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  CaptureLogSink log;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(store->SetInt("coin", i));
  {
    SettingsTransaction win(*store);
    EXPECT_FALSE(store->SetInt("star", 1));
    EXPECT_FALSE(win.Commit());
  }
  EXPECT_EQ(log.Count("is locked by another program"), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same store object has to work again once the lock is released, without being reopened.
  EXPECT_TRUE(store->SetInt("coin", 9));
  EXPECT_EQ(store->GetInt("coin", 50), 9);
}

TEST(SqliteSettingsStore, AFailedWriteTakesTheWholeTransactionWithIt) {
  test::TempDir dir;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("star", 4));
  ASSERT_TRUE(store->SetInt("0-0", 4));
  // The limit is set once both keys exist, so changing their small values still fits in the
  // current pages and only a large value fails.
  store->LimitPagesForTesting(1);

  CaptureLogSink log;
  SettingsTransaction win(*store);
  EXPECT_TRUE(store->SetInt("star", 5));
  // 20,000 characters need new pages, which the limit refuses. From here on the transaction is
  // lost, so the next small write must be refused too, although it would fit.
  EXPECT_FALSE(store->SetString("big", std::string(20000, 'z')));
  EXPECT_FALSE(store->SetInt("0-0", 5)) << "a write after the failure would be committed on its own";
  EXPECT_FALSE(win.Commit());
  // Read through the store that failed, before any reopening: the 5 that was accepted earlier must
  // already be undone here, not only on disk.
  EXPECT_EQ(store->GetInt("star", 0), 4);
  store.reset();
  store = SqliteSettingsStore::Open(dir.Path());
  EXPECT_EQ(store->GetInt("star", 0), 4);
  EXPECT_EQ(store->GetInt("0-0", 0), 4);
}

TEST(SqliteSettingsStore, AKillInsideATransactionStoresNoneOfIt) {
  test::TempDir dir;
  {
    auto store = SqliteSettingsStore::Open(dir.Path());
    store->SetInt("star", 4);
    store->SetInt("0-0", 4);
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = SqliteSettingsStore::Open(dir.Path());
    store->BeginTransaction();
    store->SetInt("star", 5);  // the star of a win, its progress not yet written
    char ready = 1;
    if (write(fds[1], &ready, 1) != 1) _exit(2);
    // Keeps the transaction open until the kill. The byte sent before it tells the parent that the
    // star has been written, so the kill can't come too early.
    pause();
    _exit(0);
  }
  char ready = 0;
  ASSERT_EQ(read(fds[0], &ready, 1), 1);
  kill(pid, SIGKILL);
  // Waiting until the child is really gone makes sure that its locks are released before the store
  // is opened again.
  waitpid(pid, nullptr, 0);
  close(fds[0]);
  close(fds[1]);

  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("star", 0), 4);
  EXPECT_EQ(store->GetInt("0-0", 0), 4);
}

TEST(SqliteSettingsStore, EveryCommitIsSyncedAndAnEventOfSeveralKeysSyncsOnce) {
  test::TempDir dir;
  test::SyncCountingVfs vfs;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);

  int before = vfs.Syncs();
  ASSERT_TRUE(store->SetInt("coin", 1));
  // The cost of one write on its own, used below as the measure for a transaction of three. Three
  // separate commits would cost about three times as much.
  const int perWrite = vfs.Syncs() - before;
  EXPECT_GE(perWrite, 1) << "a write that returned true must be on the disk";

  before = vfs.Syncs();
  SettingsTransaction win(*store);
  store->SetInt("star", 1);
  store->SetInt("0-0", 1);
  store->SetInt("WinCount", 1);
  ASSERT_TRUE(win.Commit());
  EXPECT_EQ(vfs.Syncs() - before, perWrite);
}

}  // namespace
}  // namespace pim
