// On the desktop the player's store is the data folder's SQLite file, under the folder's lock.
#include <filesystem>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/io/player_store.h"
#include "platform/io/sqlite_settings_store.h"

namespace pim {

PlayerStore PlayerStore::Claim(const std::string& dataDir, bool headless) {
  PlayerStore p = InMemory();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  switch (p.m_Lock->Acquire(dataDir)) {
    case DataFolderLock::State::Held: break;
    case DataFolderLock::State::HeldElsewhere:
      if (headless) {
        Log::Info("Another game is running with the data folder " + dataDir +
                  "; this headless run keeps its settings in memory");
        return p;
      }
      Log::Error("Pimlaro is already running with the data folder " + dataDir + "; close it first");
      p.m_Kind = Kind::AlreadyRunning;
      return p;
    default:
      Log::Error("Settings store unavailable (" + p.m_Lock->why() + "): progress is kept for this run only");
      p.KeepInMemory({}, {});
      return p;
  }
  // The folder is this game's now: what a write killed part way left in it goes.
  Files::RemoveStaleTemporaries(dataDir);
  p.m_Claimed = dataDir;
  return p;
}

void PlayerStore::OpenClaimed() {
  if (m_Claimed.empty()) return;
  const std::string dir = std::move(m_Claimed);
  m_Claimed.clear();
  // The folder may be deleted under the game: a new one is another folder, to be locked before its store
  // is made.
  FallbackSettingsStore::Reopen reopen = [dir, lock = m_Lock]() -> std::unique_ptr<SettingsStore> {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!lock->Covers(dir) && lock->Acquire(dir) != DataFolderLock::State::Held) return nullptr;
    return SqliteSettingsStore::Open(dir);
  };
  if (auto store = SqliteSettingsStore::Open(dir)) {
    auto fallback = std::make_unique<FallbackSettingsStore>(std::move(store), std::move(reopen));
    m_Fallback = fallback.get();
    m_Store = std::move(fallback);
    m_Kind = Kind::Folder;
    return;
  }
  SettingsValues values;
  switch (SqliteSettingsStore::ReadWhatCan(dir, values)) {
    case SqliteSettingsStore::ReadFrom::Store:
      Log::Info("Settings: this run plays from " + dir + "/settings.db as it is, kept in memory until it can be written");
      KeepInMemory(std::move(values), std::move(reopen));
      return;
    case SqliteSettingsStore::ReadFrom::Backup:
      Log::Info("Settings: this run plays from the backup " + dir + "/settings.db.bak, in memory only");
      break;
    case SqliteSettingsStore::ReadFrom::Nothing:
      Log::Info("Settings: nothing in " + dir + " can be read; this run starts from the defaults, in memory only");
      break;
  }
  // Values from the backup or the defaults, written back, would undo what the store holds.
  KeepInMemory(std::move(values), {});
  m_Lock->Release();
}

}  // namespace pim
