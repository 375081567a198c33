// The persistent key-value store of integers and strings that holds all player state.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pim {

// A stored value, and a whole store's keys with their values.
using SettingsValue = std::variant<int, std::string>;
using SettingsValues = std::map<std::string, SettingsValue, std::less<>>;

// Reads never fail: an absent key, or a key stored with the other type, yields the default.
// Outside a transaction, writes are durable when they return true; false means nothing changed (the
// reason is logged). Deleting an absent key succeeds. The player's store keeps a write the device refused
// in memory for the run and returns true: SavingRefused() says so.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int GetInt(std::string_view key, int def) const = 0;
  virtual bool SetInt(std::string_view key, int v) = 0;
  virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
  virtual bool SetString(std::string_view key, std::string_view v) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual bool DeleteKey(std::string_view key) = 0;

  // The writes between Begin and the matching Commit are stored together or not at all: one event, one
  // durable commit. Reads inside see the writes made so far. Nested pairs join the outermost one. Commit
  // is false, with the reason logged, when a write inside failed, an inner pair was rolled back, or the
  // commit itself failed; the store then holds what it held before the outermost Begin. Prefer the
  // SettingsTransaction guard below to calling these directly.
  virtual void BeginTransaction() = 0;
  virtual bool CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;

  // Every key the getters can read, with its value, into out (outside a transaction); false when the
  // store could not be read in full, out then holding what was read.
  virtual bool ReadAll(SettingsValues& out) const = 0;
  // False once writes no longer reach the place the store was opened from (its file deleted or replaced
  // under it): they would succeed, and the next launch would not find them.
  virtual bool StillInPlace() const { return true; }
  // True while the device refuses this store's writes and the run's changes are kept in memory only;
  // the player is told.
  virtual bool SavingRefused() const { return false; }
};

// The store the game uses. With none installed it is a process-wide in-memory store, so early or test
// code never meets a null store.
class Settings {
 public:
  static SettingsStore& Store();
  // Not owned; pass nullptr to go back to the in-memory store. Uninstall a store before it dies.
  static void SetStore(SettingsStore* store);
};

// Opens a transaction for its scope; leaving the scope without Commit rolls it back.
class SettingsTransaction {
 public:
  explicit SettingsTransaction(SettingsStore& store = Settings::Store()) : m_Store(store) { m_Store.BeginTransaction(); }
  ~SettingsTransaction() {
    if (!m_Done) m_Store.RollbackTransaction();
  }
  SettingsTransaction(const SettingsTransaction&) = delete;
  SettingsTransaction& operator=(const SettingsTransaction&) = delete;

  bool Commit() {
    if (m_Done) return false;
    m_Done = true;
    return m_Store.CommitTransaction();
  }

 private:
  SettingsStore& m_Store;
  bool m_Done = false;
};

}  // namespace pim
