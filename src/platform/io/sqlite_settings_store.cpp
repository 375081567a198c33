// SQLite settings: WAL journal, autocommitted writes, quick check on open, a sound backup per launch.
#include "platform/io/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/io/log.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

struct OpenResult {
  sqlite3* db = nullptr;
  int code = SQLITE_OK;
  std::string reason;
};

// Codes that say the file itself is bad; anything else (busy, full, read-only) is a passing condition
// and the file must stay where it is.
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

OpenResult Fail(sqlite3* db, int code, std::string reason) {
  if (db) sqlite3_close(db);
  return {nullptr, code, std::move(reason)};
}

OpenResult FailWithDb(sqlite3* db, int code) {
  std::string reason = sqlite3_errmsg(db);
  return Fail(db, code, std::move(reason));
}

// Runs one statement without parameters; the first column of the first row goes to *first when asked.
int Exec(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool gotFirst = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && !gotFirst) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *first = text ? reinterpret_cast<const char*>(text) : "";
      gotFirst = true;
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult OpenChecked(const std::string& path, int flags) {
  std::error_code ec;
  if (fs::exists(path, ec)) {
    if (!fs::is_regular_file(path, ec)) return Fail(nullptr, SQLITE_CANTOPEN, "not a regular file");
    if (fs::file_size(path, ec) == 0 && !ec) return Fail(nullptr, SQLITE_NOTADB, "empty file");
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return db ? FailWithDb(db, rc) : Fail(nullptr, rc, sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::string verdict;
  rc = Exec(db, "PRAGMA quick_check", &verdict);
  if (rc != SQLITE_OK) return FailWithDb(db, rc);
  if (verdict != "ok") return Fail(db, SQLITE_CORRUPT, "quick_check: " + verdict);
  return {db, SQLITE_OK, {}};
}

OpenResult OpenStore(const std::string& path) {
  OpenResult r = OpenChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!r.db) return r;
  sqlite3* db = r.db;
  std::string mode;
  int rc = Exec(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return FailWithDb(db, rc);
  if (mode != "wal") Log::Info("Settings store kept journal mode " + mode);
  if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return FailWithDb(db, rc);
  std::string version;
  if ((rc = Exec(db, "PRAGMA user_version", &version)) != SQLITE_OK) return FailWithDb(db, rc);
  if (version == "0") {
    rc = sqlite3_exec(db,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
              "PRAGMA user_version=1;"
              "COMMIT;",
              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      int code = rc;
      std::string reason = sqlite3_errmsg(db);
      Exec(db, "ROLLBACK");
      return Fail(db, code, std::move(reason));
    }
  } else if (version != std::to_string(kSchemaVersion)) {
    Log::Info("Settings store has schema version " + version + "; reading it as version 1");
  }
  return r;
}

bool IsSoundBackup(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  OpenResult r = OpenChecked(path, SQLITE_OPEN_READONLY);
  if (!r.db) return false;
  sqlite3_close(r.db);
  return true;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames the store and its journal files to one free "damaged" name; returns it, or empty on failure.
std::string MoveAside(const std::string& path) {
  std::string base = path + ".damaged-" + UtcStamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("Could not move damaged settings store " + path + " aside: " + ec.message());
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string side = path + suffix;
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, target + suffix, ec);
    if (ec) Log::Error("Could not move " + side + " aside: " + ec.message());
  }
  return target;
}

void SyncFile(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void Backup(sqlite3* db, const fs::path& dir) {
  std::string tmp = (dir / "settings.db.bak.tmp").string();
  std::string bak = (dir / "settings.db.bak").string();
  std::error_code ec;
  fs::remove(tmp, ec);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, tmp.c_str(), static_cast<int>(tmp.size()), SQLITE_STATIC);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  std::string reason = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (rc == SQLITE_OK) {
    SyncFile(tmp, O_RDONLY);
    fs::rename(tmp, bak, ec);
    if (ec) reason = ec.message();
    SyncFile(dir.string(), O_RDONLY | O_DIRECTORY);
  }
  if (!reason.empty()) {
    Log::Error("Settings backup failed: " + reason);
    fs::remove(tmp, ec);
  }
}

// Clears a cached statement when a call leaves, whichever way it leaves.
struct StatementUse {
  sqlite3_stmt* stmt;
  ~StatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
  sqlite3_bind_text(stmt, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
}

// Built with append: g++ 12 at -O3 warns falsely (-Wrestrict) on "..." + std::string.
std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.append(1, '"').append(key).append(1, '"');
  return quoted;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& dataDir) {
  fs::path dir(dataDir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    Log::Error("Settings store unavailable: cannot create folder " + dataDir);
    return nullptr;
  }
  std::string path = (dir / "settings.db").string();
  OpenResult r = OpenStore(path);
  bool sound = r.db != nullptr;
  if (!sound) {
    if (!IsDamage(r.code)) {
      Log::Error("Settings store unavailable (" + r.reason + "): " + path);
      return nullptr;
    }
    std::string damage = r.reason;
    std::string moved = MoveAside(path);
    if (moved.empty()) return nullptr;
    std::string bak = (dir / "settings.db.bak").string();
    std::string outcome = "starting from defaults";
    if (IsSoundBackup(bak)) {
      fs::copy_file(bak, path, ec);
      OpenResult restored = ec ? OpenResult{} : OpenStore(path);
      if (restored.db) {
        r = restored;
        outcome = "restored from backup " + bak;
      } else {
        fs::remove(path, ec);  // our own half-made copy; the backup itself stays
      }
    }
    if (!r.db) r = OpenStore(path);
    if (!r.db) {
      Log::Error("Settings store damaged (" + damage + "): moved to " + moved + "; no new store could be made (" +
                 r.reason + ")");
      return nullptr;
    }
    Log::Error("Settings store damaged (" + damage + "): moved to " + moved + "; " + outcome);
  }
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(r.db, path));
  if (!store->Prepare()) {
    Log::Error("Settings store unavailable (" + std::string(sqlite3_errmsg(r.db)) + "): " + path);
    return nullptr;
  }
  if (sound) Backup(r.db, dir);
  return store;
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::string path) : m_Db(db), m_Path(std::move(path)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  sqlite3_finalize(m_Get);
  sqlite3_finalize(m_Put);
  sqlite3_finalize(m_Delete);
  sqlite3_close(m_Db);
}

bool SqliteSettingsStore::Prepare() {
  auto prep = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prep("SELECT value FROM settings WHERE key = ?1", &m_Get) &&
         prep("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", &m_Put) &&
         prep("DELETE FROM settings WHERE key = ?1", &m_Delete);
}

bool SqliteSettingsStore::Write(std::string_view key, sqlite3_stmt* stmt, const char* what) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  Log::Error(std::string("Settings ") + what + " failed for key " + Quoted(key) + ": " + sqlite3_errmsg(m_Db));
  return false;
}

int SqliteSettingsStore::GetInt(std::string_view key, int def) const {
  StatementUse use{m_Get};
  BindKey(m_Get, key);
  int rc = sqlite3_step(m_Get);
  if (rc == SQLITE_ROW && sqlite3_column_type(m_Get, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(m_Get, 0);
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Settings read failed for key " + Quoted(key) + ": " + sqlite3_errmsg(m_Db));
  }
  return def;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view def) const {
  StatementUse use{m_Get};
  BindKey(m_Get, key);
  int rc = sqlite3_step(m_Get);
  if (rc == SQLITE_ROW && sqlite3_column_type(m_Get, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Get, 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Get, 0)));
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Settings read failed for key " + Quoted(key) + ": " + sqlite3_errmsg(m_Db));
  }
  return std::string(def);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  StatementUse use{m_Get};
  BindKey(m_Get, key);
  int rc = sqlite3_step(m_Get);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Settings read failed for key " + Quoted(key) + ": " + sqlite3_errmsg(m_Db));
  }
  return rc == SQLITE_ROW;
}

bool SqliteSettingsStore::SetInt(std::string_view key, int v) {
  StatementUse use{m_Put};
  BindKey(m_Put, key);
  sqlite3_bind_int64(m_Put, 2, v);
  return Write(key, m_Put, "write");
}

bool SqliteSettingsStore::SetString(std::string_view key, std::string_view v) {
  StatementUse use{m_Put};
  BindKey(m_Put, key);
  sqlite3_bind_text(m_Put, 2, v.data() ? v.data() : "", static_cast<int>(v.size()), SQLITE_STATIC);
  return Write(key, m_Put, "write");
}

bool SqliteSettingsStore::DeleteKey(std::string_view key) {
  StatementUse use{m_Delete};
  BindKey(m_Delete, key);
  return Write(key, m_Delete, "delete");
}

void SqliteSettingsStore::LimitPagesForTesting(int pages) {
  Exec(m_Db, ("PRAGMA max_page_count=" + std::to_string(pages)).c_str());
}

}  // namespace pim
