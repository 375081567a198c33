// The player's settings for one run: the data folder's store under the folder's lock, or memory.
#pragma once

#include <memory>
#include <string>

#include "platform/io/data_folder_lock.h"
#include "platform/io/fallback_settings_store.h"
#include "platform/io/settings_store.h"

namespace pim {

class PlayerStore {
 public:
  enum class Kind {
    Folder,          // the store in the data folder, locked for this process
    Memory,          // kept in memory for this run: asked for, or the folder's store can't be used now
    AlreadyRunning,  // another game holds the folder; a windowed game must not start
  };

  // Takes the folder's lock, then opens its store, kept whole in memory while the device refuses its
  // writes (see FallbackSettingsStore). A folder another game holds gives AlreadyRunning, or, when
  // headless, a memory store with an info line. A store that can't be used (see SqliteSettingsStore::Open)
  // gives Memory: the run plays from what can still be read (the store as it is, else its backup) and the
  // files stay as they are; values read from the store itself are written back once it can be opened.
  // In the browser it is the page's storage (the folder is not used; a page has no lock to take), Memory
  // when the browser refuses to store anything now.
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
  // Tries a store that refused writes again, once a minute on the game's clock (seconds).
  void Poll(double now);
  // When the next try is due, on the same clock; infinity for none.
  double NextPoll(double now) const;

 private:
  PlayerStore() = default;
  void KeepInMemory(SettingsValues values, FallbackSettingsStore::Reopen reopen);

  // The lock outlives the store: the store is closed before another game may open it. Shared with the
  // store's way of opening the folder again.
  std::shared_ptr<DataFolderLock> m_Lock = std::make_shared<DataFolderLock>();
  std::unique_ptr<SettingsStore> m_Store;
  FallbackSettingsStore* m_Fallback = nullptr;  // m_Store, when it is one
  Kind m_Kind = Kind::Memory;
  std::string m_Claimed;  // the folder whose store OpenClaimed is still to open
};

}  // namespace pim
