// The player's settings for one run: the data folder's store under the folder's lock, or memory.
#pragma once

#include <memory>
#include <string>

#include "platform/io/data_folder_lock.h"
#include "platform/io/settings_store.h"

namespace pim {

class PlayerStore {
 public:
  enum class Kind {
    Folder,          // the store in the data folder, locked for this process
    Memory,          // kept in memory for this run: asked for, or the folder's store can't be used now
    AlreadyRunning,  // another game holds the folder; a windowed game must not start
  };

  // Takes the folder's lock, then opens its store. A folder another game holds gives AlreadyRunning, or,
  // when headless, a memory store with an info line. A store that can't be used (see
  // SqliteSettingsStore::Open) gives a memory store; the files stay as they are for the next launch.
  // In the browser it is the page's storage (the folder is not used; a page has no lock to take), or
  // memory with an error line when the browser refuses storage.
  static PlayerStore Open(const std::string& dataDir, bool headless);
  static PlayerStore InMemory();
  // Open in two halves, so that the slow one can run while the window opens. Claim takes the folder's lock
  // and settles every outcome but the store's own: AlreadyRunning, a headless run's memory store, a lock
  // that can't be had. OpenClaimed then opens the store of the folder claimed (on any thread; it leaves
  // any other outcome as it is). Until it has run, a claimed folder's kind() is Memory.
  static PlayerStore Claim(const std::string& dataDir, bool headless);
  void OpenClaimed();

  PlayerStore(PlayerStore&&) noexcept = default;
  PlayerStore& operator=(PlayerStore&&) noexcept = default;

  SettingsStore& store() { return *m_Store; }
  Kind kind() const { return m_Kind; }

 private:
  PlayerStore() = default;

  // The lock outlives the store: the store is closed before another game may open it.
  DataFolderLock m_Lock;
  std::unique_ptr<SettingsStore> m_Store;
  Kind m_Kind = Kind::Memory;
  std::string m_Claimed;  // the folder whose store OpenClaimed is still to open
};

}  // namespace pim
