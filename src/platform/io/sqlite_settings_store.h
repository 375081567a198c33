// The desktop settings store: one SQLite file per data folder, every write committed before it returns.
#pragma once

#include <memory>
#include <string>

#include "platform/io/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pim {

class SqliteSettingsStore : public SettingsStore {
 public:
  // Opens <dataDir>/settings.db, creating the folder. A damaged store is moved aside and replaced by the
  // last sound backup, or by an empty store; a store that opened soundly is backed up to settings.db.bak.
  // Returns null only when no store can be made at all (the folder cannot be written); that is logged.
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

  const std::string& Path() const { return m_Path; }
  // Caps the file at this many pages, so tests can meet a full disk.
  void LimitPagesForTesting(int pages);

 private:
  SqliteSettingsStore(sqlite3* db, std::string path);
  bool Prepare();
  bool Write(std::string_view key, sqlite3_stmt* stmt, const char* what);

  sqlite3* m_Db = nullptr;
  std::string m_Path;
  sqlite3_stmt* m_Get = nullptr;
  sqlite3_stmt* m_Put = nullptr;
  sqlite3_stmt* m_Delete = nullptr;
};

}  // namespace pim
