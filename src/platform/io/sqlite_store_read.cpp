// Reading a store that can't be opened for writing: the file as it is, read-only, or else its backup.
#include <sqlite3.h>

#include <filesystem>

#include "platform/io/sqlite_settings_store.h"

namespace pim {
namespace {

bool ReadRows(const std::string& uri, SettingsValues& out) {
  sqlite3* db = nullptr;
  bool read = false;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, SqliteSettingsStore::kBusyTimeoutMs);
    SettingsValues values;
    read = SqliteSettingsStore::ReadRowsForCopy(db, values);
    if (read) out = std::move(values);
  }
  sqlite3_close(db);
  return read;
}

// A read-only connection writes nothing and keeps no other program waiting. It still needs the shared-
// memory file of the write-ahead log, which a full disk or a read-only folder may not let it make; with no
// log waiting beside it the file alone holds everything, and is read as a file that nothing changes.
bool ReadFile(const std::string& path, SettingsValues& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  if (ReadRows("file:" + path + "?mode=ro", out)) return true;
  const std::filesystem::file_status log = std::filesystem::status(path + "-wal", ec);
  const bool logWaits = log.type() == std::filesystem::file_type::none ||  // could not be told
                        (std::filesystem::is_regular_file(log) && std::filesystem::file_size(path + "-wal", ec) != 0);
  return !logWaits && ReadRows("file:" + path + "?immutable=1", out);
}

}  // namespace

SqliteSettingsStore::ReadFrom SqliteSettingsStore::ReadWhatCan(const std::string& dataDir, SettingsValues& out) {
  const std::string path = (std::filesystem::path(dataDir) / "settings.db").string();
  if (ReadFile(path, out)) return ReadFrom::Store;
  if (ReadFile(path + ".bak", out)) return ReadFrom::Backup;
  return ReadFrom::Nothing;
}

}  // namespace pim
