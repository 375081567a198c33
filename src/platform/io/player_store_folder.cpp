// On the desktop the player's store is the data folder's SQLite file, under the folder's lock.
#include <filesystem>

#include "platform/base/log.h"
#include "platform/io/player_store.h"
#include "platform/io/sqlite_settings_store.h"

namespace pim {

PlayerStore PlayerStore::Claim(const std::string& dataDir, bool headless) {
  PlayerStore p = InMemory();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  switch (p.m_Lock.Acquire(dataDir)) {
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
      Log::Error("Settings store unavailable (" + p.m_Lock.why() + "): progress is kept for this run only");
      return p;
  }
  p.m_Claimed = dataDir;
  return p;
}

void PlayerStore::OpenClaimed() {
  if (m_Claimed.empty()) return;
  if (auto store = SqliteSettingsStore::Open(m_Claimed)) {
    m_Store = std::move(store);
    m_Kind = Kind::Folder;
  } else {
    m_Lock.Release();
  }
  m_Claimed.clear();
}

}  // namespace pim
