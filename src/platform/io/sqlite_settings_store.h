// The desktop settings store: one SQLite file per data folder, every event committed durably before it returns.
#pragma once

#include <memory>
#include <string>

#include "platform/io/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pim {

class SqliteSettingsStore : public SettingsStore {
 public:
  // Opens <dataDir>/settings.db, creating the folder. Only a store that SQLite finds corrupt or not a
  // database, or that fails quick_check, is damaged: it is moved aside and replaced by the last sound
  // backup, or by an empty store. Anything else that keeps the store from being read and written (a full
  // disk, a read-only file or folder, a missing link target, a file that is not a regular file, another
  // program's lock) leaves every file where it is and gives null, with one error line; the caller then
  // keeps this run's settings in memory. A store that opened soundly is backed up to settings.db.bak.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& dataDir);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int GetInt(std::string_view key, int def) const override;
  bool SetInt(std::string_view key, int v) override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  bool SetString(std::string_view key, std::string_view v) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;

  void BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  bool ReadAll(SettingsValues& out) const override;
  // The file at the store's path is still the one opened: not deleted, its folder not deleted, not
  // replaced by another file.
  bool StillInPlace() const override;

  // For a launch whose store can't be used (Open gave null): what can still be read, into out, from the
  // store as it is (opened read-only) or else from its backup; says which. Writes no line itself.
  enum class ReadFrom { Nothing, Store, Backup };
  static ReadFrom ReadWhatCan(const std::string& dataDir, SettingsValues& out);
  // Every row of an open store whose value a getter can read; false when the rows could not all be read.
  static bool ReadRowsForCopy(sqlite3* db, SettingsValues& out);

  const std::string& Path() const { return m_Path; }
  // Caps the file at this many pages, so tests can meet a full disk.
  void LimitPagesForTesting(int pages);

  // How long a write waits for another program's lock before it fails.
  static constexpr int kBusyTimeoutMs = 100;

 private:
  SqliteSettingsStore(sqlite3* db, std::string path);
  bool Prepare();
  bool Step(sqlite3_stmt* stmt);
  bool Write(std::string_view key, sqlite3_stmt* stmt, const char* what);
  void NoteBusy(int code);
  void EndFailedTransaction();

  sqlite3* m_Db = nullptr;
  std::string m_Path;
  sqlite3_stmt* m_Get = nullptr;
  sqlite3_stmt* m_Put = nullptr;
  sqlite3_stmt* m_Delete = nullptr;
  sqlite3_stmt* m_Begin = nullptr;
  sqlite3_stmt* m_Commit = nullptr;
  sqlite3_stmt* m_Rollback = nullptr;
  int m_Depth = 0;
  bool m_TransactionFailed = false;
  bool m_BusyReported = false;
  // The opened file, to know it again.
  unsigned long long m_Device = 0, m_Inode = 0;
};

}  // namespace pim
