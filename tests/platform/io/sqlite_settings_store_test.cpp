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
#include <set>

#include "platform/io/log.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string KeyOf(int i) {
  std::string key = std::to_string(i);
  key.insert(key.begin(), 'k');  // written this way to dodge a false -Wrestrict in optimised builds
  return key;
}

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

TEST(SqliteSettingsStore, KilledWriterLosesNoAcknowledgedWrite) {
  test::TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    auto store = SqliteSettingsStore::Open(dir.Path());
    if (!store) _exit(2);
    for (int i = 0; i < 10'000'000; ++i) {
      if (!store->SetInt(KeyOf(i), i)) _exit(3);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
  }
  close(fds[1]);
  int last = -1;
  int acked = 0;
  bool killed = false;
  while (read(fds[0], &last, sizeof last) == sizeof last) {
    if (++acked == 300 && !killed) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
  ASSERT_GE(last, 299);

  CaptureLogSink log;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(log.ContainsError("damaged"));
  for (int i = 0; i <= last; ++i) ASSERT_EQ(store->GetInt(KeyOf(i), -1), i) << "lost write " << i;
}

// Ways a store file goes bad on a device.
struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;
};

const Damage kDamages[] = {
    {"Empty", [](const std::string& p) { fs::resize_file(p, 0); }},
    {"NotADatabase", [](const std::string& p) { WriteFile(p, "coin=50\nstar=3\nthis is a text file, not a store\n"); }},
    {"Truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"Scribbled",
     [](const std::string& p) {
       std::string bytes = ReadFile(p);
       for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 3; ++i) bytes[i] = static_cast<char>(0xA5);
       WriteFile(p, bytes);
     }},
};

enum class BackupState { Sound, Missing, Damaged };

struct DamageCase {
  Damage damage;
  BackupState backup;
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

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
    for (int i = 0; i < 400; ++i) store->SetString("filler-" + std::to_string(i), std::string(100, 'x'));
  }
  const BackupState backup = GetParam().backup;
  if (backup == BackupState::Missing) fs::remove(dir.File("settings.db.bak"));
  if (backup == BackupState::Damaged) WriteFile(dir.File("settings.db.bak"), "not a backup either");
  GetParam().damage.apply(db);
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
  EXPECT_FALSE(store->HasKey("filler-0"));
  EXPECT_TRUE(store->SetInt("coin", 9));
  store.reset();
  store = SqliteSettingsStore::Open(dir.Path());
  EXPECT_EQ(store->GetInt("coin", 50), 9);
}

std::vector<DamageCase> AllDamageCases() {
  std::vector<DamageCase> cases;
  for (const Damage& d : kDamages) {
    for (BackupState b : {BackupState::Sound, BackupState::Missing, BackupState::Damaged}) cases.push_back({d, b});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
  const char* backups[] = {"SoundBackup", "NoBackup", "DamagedBackup"};
  return std::string(info.param.damage.name) + "_" + backups[static_cast<int>(info.param.backup)];
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(AllDamageCases()), CaseName);

TEST(SqliteSettingsStore, FullDiskFailsTheWriteAndKeepsWhatWasStored) {
  test::TempDir dir;
  auto store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("coin", 120));
  store->LimitPagesForTesting(1);  // no page beyond the current ones

  CaptureLogSink log;
  int failedAt = -1;
  for (int i = 0; i < 1000 && failedAt < 0; ++i) {
    if (!store->SetString("big-" + std::to_string(i), std::string(2000, 'z'))) failedAt = i;
  }
  ASSERT_GE(failedAt, 0);
  EXPECT_TRUE(log.ContainsError("Settings write failed for key \"big-" + std::to_string(failedAt) + "\""));
  EXPECT_TRUE(log.ContainsError("full"));
  EXPECT_EQ(store->GetInt("coin", 50), 120);
  EXPECT_FALSE(store->HasKey("big-" + std::to_string(failedAt)));

  store.reset();
  store = SqliteSettingsStore::Open(dir.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coin", 50), 120);
  EXPECT_FALSE(store->HasKey("big-" + std::to_string(failedAt)));
  EXPECT_TRUE(store->SetInt("after", 1));
}

TEST(SqliteSettingsStore, UnusableFolderGivesNoStoreAndAnErrorLine) {
  test::TempDir dir;
  WriteFile(dir.File("blocker"), "a file where the folder should be");
  CaptureLogSink log;
  EXPECT_EQ(SqliteSettingsStore::Open(dir.File("blocker") + "/data"), nullptr);
  EXPECT_TRUE(log.ContainsError("Settings store unavailable"));
}

}  // namespace
}  // namespace pim
