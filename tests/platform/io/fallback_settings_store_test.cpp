// The run's store when the device refuses: nothing of the run is lost, the player is told once, and the
// run reaches the store as soon as it takes writes again.
#include "platform/io/fallback_settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/log.h"
#include "platform/io/sqlite_settings_store.h"
#include "platform/io/text_settings_store.h"
#include "support/memory_text_storage.h"
#include "support/sync_counting_vfs.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

// A win as the profile stores it: its star, the pack's progress and the win count, one event.
void Win(SettingsStore& s) {
  SettingsTransaction win(s);
  s.SetInt("star", s.GetInt("star", 0) + 1);
  s.SetInt("0-0", s.GetInt("0-0", 0) + 1);
  s.SetInt("WinCount", s.GetInt("WinCount", 0) + 1);
  EXPECT_TRUE(win.Commit()) << "the win is kept, on the disk or in memory";
}

// Where a run's store lives, and what makes the device refuse it for a while.
class Device {
 public:
  virtual ~Device() = default;
  // The durable store as a launch opens it.
  virtual std::unique_ptr<SettingsStore> Open() = 0;
  virtual FallbackSettingsStore::Reopen Reopener() { return {}; }
  virtual void Refuse() = 0;
  virtual void Recover() = 0;
};

class FullDisk : public Device {
 public:
  std::unique_ptr<SettingsStore> Open() override { return SqliteSettingsStore::Open(dir.Path()); }
  void Refuse() override { vfs.SetFull(true); }
  void Recover() override { vfs.SetFull(false); }
  test::SyncCountingVfs vfs;
  test::TempDir dir;
};

// Another program takes the write lock and holds it.
class LockedByAnotherProgram : public Device {
 public:
  ~LockedByAnotherProgram() override { Recover(); }
  std::unique_ptr<SettingsStore> Open() override { return SqliteSettingsStore::Open(dir.Path()); }
  void Refuse() override {
    sqlite3_open((dir.Path() + "/settings.db").c_str(), &m_Other);
    sqlite3_exec(m_Other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  void Recover() override {
    if (!m_Other) return;
    sqlite3_exec(m_Other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_Other);
    m_Other = nullptr;
  }
  test::TempDir dir;

 private:
  sqlite3* m_Other = nullptr;
};

// The data folder deleted while the game runs, and a file in its place until the player clears it.
class FolderDeleted : public Device {
 public:
  std::unique_ptr<SettingsStore> Open() override { return SqliteSettingsStore::Open(Folder()); }
  FallbackSettingsStore::Reopen Reopener() override {
    return [this]() -> std::unique_ptr<SettingsStore> { return SqliteSettingsStore::Open(Folder()); };
  }
  void Refuse() override {
    fs::remove_all(Folder());
    std::ofstream(Folder()) << "not a folder";
  }
  void Recover() override { fs::remove(Folder()); }
  std::string Folder() const { return dir.File("data"); }
  test::TempDir dir;
};

// The page's storage, nearly full.
class BrowserQuota : public Device {
 public:
  std::unique_ptr<SettingsStore> Open() override {
    auto storage = std::make_unique<test::MemoryTextStorage>(&items);
    m_Storage = storage.get();
    return TextSettingsStore::Open(std::move(storage));
  }
  void Refuse() override { m_Storage->quota = m_Storage->Used() + 20; }
  void Recover() override { m_Storage->quota = -1; }
  std::map<std::string, std::string> items;

 private:
  test::MemoryTextStorage* m_Storage = nullptr;
};

struct RefusalCase {
  const char* name;
  std::function<std::unique_ptr<Device>()> make;
  const char* said;  // what the one error line says
};

const RefusalCase kRefusals[] = {
    {"FullDisk", [] { return std::make_unique<FullDisk>(); }, "database or disk is full"},
    {"LockedByAnotherProgram", [] { return std::make_unique<LockedByAnotherProgram>(); }, "locked"},
    {"FolderDeleted", [] { return std::make_unique<FolderDeleted>(); }, "deleted or replaced"},
    {"BrowserQuota", [] { return std::make_unique<BrowserQuota>(); }, "browser storage full or refused"},
};

class RefusedStore : public ::testing::TestWithParam<RefusalCase> {};

// The player had 3 stars; the device starts refusing after the second of six wins.
TEST_P(RefusedStore, KeepsTheWholeRunAndStoresItOnceTheDeviceTakesWritesAgain) {
  std::unique_ptr<Device> device = GetParam().make();
  {
    std::unique_ptr<SettingsStore> before = device->Open();
    ASSERT_NE(before, nullptr);
    before->SetInt("star", 3);
    before->SetInt("0-0", 3);
    before->SetInt("coin", 120);
    before->SetString("DailyGiftLastDay", "12/17/2026");
    before->SetInt("hint-ghost", 1);
  }
  CaptureLogSink log;
  {
    FallbackSettingsStore store(device->Open(), device->Reopener());
    Win(store);
    Win(store);
    device->Refuse();
    for (int i = 0; i < 4; ++i) Win(store);
    EXPECT_TRUE(store.SetInt("coin", 170));
    EXPECT_TRUE(store.DeleteKey("hint-ghost"));

    EXPECT_EQ(store.GetInt("star", 0), 9);
    EXPECT_EQ(store.GetInt("0-0", 0), 9);
    EXPECT_EQ(store.GetInt("WinCount", 0), 6);
    EXPECT_EQ(store.GetInt("coin", 0), 170);
    EXPECT_FALSE(store.HasKey("hint-ghost"));
    EXPECT_EQ(store.GetString("DailyGiftLastDay"), "12/17/2026");
    EXPECT_TRUE(store.SavingRefused());
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << "said once";
    EXPECT_TRUE(log.ContainsError(GetParam().said));

    store.Poll(1000);  // the minute starts
    device->Recover();
    store.Poll(1059);
    EXPECT_TRUE(store.SavingRefused()) << "tried again before the minute was up";
    store.Poll(1060);
    EXPECT_FALSE(store.SavingRefused());
  }
  std::unique_ptr<SettingsStore> next = device->Open();  // the next launch
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetInt("star", 0), 9);
  EXPECT_EQ(next->GetInt("0-0", 0), 9);
  EXPECT_EQ(next->GetInt("WinCount", 0), 6);
  EXPECT_EQ(next->GetInt("coin", 0), 170);
  EXPECT_FALSE(next->HasKey("hint-ghost"));
  EXPECT_EQ(next->GetString("DailyGiftLastDay"), "12/17/2026");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStore, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A durable store in memory that refuses single writes and commits while told to, counting what it takes.
class RefusingStore : public MemorySettingsStore {
 public:
  bool refusing = false;
  bool readsInPart = false;
  int commits = 0;

  bool SetInt(std::string_view key, int v) override { return Take() && MemorySettingsStore::SetInt(key, v); }
  bool SetString(std::string_view key, std::string_view v) override {
    return Take() && MemorySettingsStore::SetString(key, v);
  }
  bool DeleteKey(std::string_view key) override { return Take() && MemorySettingsStore::DeleteKey(key); }
  void BeginTransaction() override {
    ++m_Depth;
    MemorySettingsStore::BeginTransaction();
  }
  bool CommitTransaction() override {
    --m_Depth;
    if (refusing) {
      Log::Error("commit refused");
      MemorySettingsStore::RollbackTransaction();
      return false;
    }
    ++commits;
    return MemorySettingsStore::CommitTransaction();
  }
  void RollbackTransaction() override {
    --m_Depth;
    MemorySettingsStore::RollbackTransaction();
  }
  bool ReadAll(SettingsValues& out) const override { return MemorySettingsStore::ReadAll(out) && !readsInPart; }

 private:
  bool Take() {
    if (m_Depth > 0 || !refusing) return true;
    Log::Error("write refused");
    return false;
  }
  int m_Depth = 0;
};

TEST(FallbackSettingsStore, TriesAgainAtTheNextChangeOrAfterAMinuteAndWritesTheRunInOneCommit) {
  auto owned = std::make_unique<RefusingStore>();
  RefusingStore& durable = *owned;
  durable.SetInt("coin", 50);
  FallbackSettingsStore store(std::move(owned));

  durable.refusing = true;
  store.SetInt("coin", 75);
  {
    SettingsTransaction abandoned(store);
    store.SetInt("star", 99);  // an event given up: kept nowhere
  }
  store.DeleteKey("coin");
  store.SetInt("coin", 80);
  durable.refusing = false;
  EXPECT_EQ(durable.GetInt("coin", 0), 50) << "nothing is tried between changes without the clock";
  const int commits = durable.commits;
  store.Poll(10);
  store.Poll(69.9);
  EXPECT_TRUE(store.SavingRefused());
  store.Poll(70);
  EXPECT_FALSE(store.SavingRefused());
  EXPECT_EQ(durable.commits, commits + 1);
  EXPECT_EQ(durable.GetInt("coin", 0), 80);
  EXPECT_FALSE(durable.HasKey("star"));

  durable.refusing = true;
  Win(store);
  durable.refusing = false;
  Win(store);  // the next win takes the one before it along
  EXPECT_FALSE(store.SavingRefused());
  EXPECT_EQ(durable.GetInt("star", 0), 2);
}

TEST(FallbackSettingsStore, WhatIsStillInMemoryWhenTheGameClosesIsTriedOnceMore) {
  FullDisk disk;
  {
    FallbackSettingsStore store(disk.Open());
    disk.Refuse();
    store.SetInt("coin", 90);
    disk.Recover();  // space was freed, and the game closes before the next change or minute
    EXPECT_TRUE(store.SavingRefused());
  }
  EXPECT_EQ(disk.Open()->GetInt("coin", 0), 90);
}

// Values read in part would, written back, overwrite the player's own with defaults.
TEST(FallbackSettingsStore, AStoreThatCouldNotBeReadInFullIsNeverWrittenTo) {
  auto owned = std::make_unique<RefusingStore>();
  RefusingStore& durable = *owned;
  durable.SetInt("coin", 355);
  durable.readsInPart = true;
  CaptureLogSink log;
  FallbackSettingsStore store(std::move(owned));
  EXPECT_TRUE(store.SavingRefused());
  EXPECT_TRUE(log.ContainsError("could not be read in full"));
  store.SetInt("star", 1);
  store.Poll(0);
  store.Poll(100);
  EXPECT_FALSE(durable.HasKey("star"));
}

}  // namespace
}  // namespace pim
