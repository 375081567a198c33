// Opening the SQLite settings: damage is recovered from, trouble is reported and left alone.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/base/log.h"
#include "platform/io/sqlite_exec.h"
#include "platform/io/sqlite_files.h"
#include "platform/io/sqlite_settings_store.h"

namespace pim {
namespace {

namespace fs = std::filesystem;
using sqlite::Exec;
using sqlite::kSideSuffixes;

constexpr int kSchemaVersion = 1;

enum class Verdict { Sound, Damaged, Trouble };

struct OpenResult {
  sqlite3* db = nullptr;
  Verdict verdict = Verdict::Sound;
  std::string reason;
};

OpenResult Fail(sqlite3* db, int code, std::string reason) {
  if (db) sqlite3_close(db);
  return {nullptr, sqlite::IsDamage(code) ? Verdict::Damaged : Verdict::Trouble, std::move(reason)};
}

OpenResult FailWithDb(sqlite3* db, int code) {
  std::string reason = sqlite3_errmsg(db);
  return Fail(db, code, std::move(reason));
}

OpenResult Trouble(sqlite3* db, std::string reason) { return Fail(db, SQLITE_CANTOPEN, std::move(reason)); }

OpenResult OpenChecked(const std::string& path, bool readOnly) {
  sqlite3* db = nullptr;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return db ? FailWithDb(db, rc) : Fail(nullptr, rc, sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, SqliteSettingsStore::kBusyTimeoutMs);
  // SQLite falls back to reading a file it may not write; every write of the run would then fail.
  if (!readOnly && sqlite3_db_readonly(db, "main") == 1) return Trouble(db, "the file is read-only");
  std::string verdict;
  rc = Exec(db, "PRAGMA quick_check", &verdict);
  if (rc != SQLITE_OK) return FailWithDb(db, rc);
  if (verdict != "ok") return Fail(db, SQLITE_CORRUPT, "quick_check: " + verdict);
  return {db, Verdict::Sound, {}};
}

// A sound store takes one real write before the game relies on it: a read-only journal or shared-memory
// file, a full disk or another program's lock shows here, once, instead of on every write of the run.
OpenResult OpenStore(const std::string& path) {
  OpenResult r = OpenChecked(path, false);
  if (!r.db) return r;
  sqlite3* db = r.db;
  std::string mode;
  int rc = Exec(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return FailWithDb(db, rc);
  if (mode != "wal") Log::Info("Settings store kept journal mode " + mode);
  // FULL syncs the log at every commit: a commit survives a power loss, not only a killed process.
  if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return FailWithDb(db, rc);
  std::string version;
  if ((rc = Exec(db, "PRAGMA user_version", &version)) != SQLITE_OK) return FailWithDb(db, rc);
  const bool fresh = version == "0";
  if (!fresh && version != std::to_string(kSchemaVersion)) {
    Log::Info("Settings store has schema version " + version + "; reading it as version 1");
  }
  const std::string write = fresh ? "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) "
                                    "WITHOUT ROWID; PRAGMA user_version=1;"
                                  : "PRAGMA user_version=" + version + ";";
  rc = sqlite3_exec(db, ("BEGIN IMMEDIATE;" + write + "COMMIT;").c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    if ((rc & 0xff) == SQLITE_READONLY) reason = "read-only: " + reason;
    if ((rc & 0xff) == SQLITE_BUSY) reason = "locked by another program";
    return Fail(db, rc, std::move(reason));
  }
  return r;
}

bool IsSoundBackup(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return false;
  OpenResult r = OpenChecked(path, true);
  if (!r.db) return false;
  sqlite3_close(r.db);
  return true;
}

// What keeps a store from being opened at all, without being damage: the answer names it.
std::optional<std::string> Obstacle(const fs::path& dir, const std::string& path) {
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "the folder " + dir.string() + " is not writable";
  auto strange = [](const std::string& p) -> std::optional<std::string> {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(p, ec);
    if (!fs::exists(link)) return std::nullopt;
    const fs::file_status target = fs::status(p, ec);
    if (!fs::exists(target)) return p + " is a link to a missing file";
    if (!fs::is_regular_file(target)) return p + " is not a regular file";
    return std::nullopt;
  };
  if (auto why = strange(path)) return why;
  for (const char* suffix : kSideSuffixes) {
    if (auto why = strange(path + suffix)) return why;
  }
  return std::nullopt;
}

void SyncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void RemoveWithSideFiles(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  for (const char* suffix : kSideSuffixes) fs::remove(path + suffix, ec);
}

// Renames the store and its journal files to one free "damaged" name; returns it, or empty on failure.
std::string MoveAside(const std::string& path) {
  std::string error;
  std::vector<std::string> sideErrors;
  std::string target = sqlite::MoveAsideDamaged(path, error, sideErrors);
  if (target.empty()) Log::Error("Could not move damaged settings store " + path + " aside: " + error);
  for (const std::string& side : sideErrors) Log::Error("Could not move " + side);
  return target;
}

// The backup is copied beside the store first and renamed into place after the damaged file is aside, so
// a kill at any moment leaves either the damaged store or the restored one, and never neither.
bool PrepareRestore(const std::string& bak, const std::string& restoring) {
  std::error_code ec;
  fs::copy_file(bak, restoring, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(restoring, ec);
    return false;
  }
  SyncPath(restoring, O_RDONLY);
  return true;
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
    SyncPath(tmp, O_RDONLY);
    fs::rename(tmp, bak, ec);
    if (ec) reason = ec.message();
    SyncPath(dir.string(), O_RDONLY | O_DIRECTORY);
  }
  if (!reason.empty()) {
    Log::Error("Settings backup failed: " + reason);
    fs::remove(tmp, ec);
  }
}

std::nullptr_t Unavailable(const std::string& reason, const std::string& path) {
  Log::Error("Settings store unavailable (" + reason + "): " + path + "; progress is kept in memory");
  return nullptr;
}

// Moves the damaged store aside and puts the backup, or an empty store, in its place; when that fails the
// result says why and nothing is logged yet.
OpenResult Recover(const std::string& path, const fs::path& dir, const std::string& damage) {
  const std::string bak = (dir / "settings.db.bak").string();
  const std::string restoring = path + ".restoring";
  const bool haveBackup = IsSoundBackup(bak) && PrepareRestore(bak, restoring);
  std::string moved = MoveAside(path);
  if (moved.empty()) {
    std::error_code ec;
    fs::remove(restoring, ec);
    return Trouble(nullptr, "damaged (" + damage + ") and it could not be moved aside");
  }
  std::string outcome = "starting from defaults";
  OpenResult r;
  if (haveBackup) {
    std::error_code ec;
    fs::rename(restoring, path, ec);
    SyncPath(dir.string(), O_RDONLY | O_DIRECTORY);
    r = ec ? Trouble(nullptr, ec.message()) : OpenStore(path);
    if (r.db) {
      outcome = "restored from backup " + bak;
    } else {
      RemoveWithSideFiles(path);  // our own copy; the backup itself stays
    }
  }
  if (!r.db) r = OpenStore(path);
  if (!r.db) return Trouble(nullptr, "damaged (" + damage + "), moved to " + moved + "; no new store (" + r.reason + ")");
  Log::Error("Settings store damaged (" + damage + "): moved to " + moved + "; " + outcome);
  return r;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& dataDir) {
  fs::path dir(dataDir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = (dir / "settings.db").string();
  if (!fs::is_directory(dir, ec)) return Unavailable("cannot create the folder " + dataDir, path);

  // A restore cut short by a kill: the damaged store is aside, its replacement waits beside it.
  const std::string restoring = path + ".restoring";
  if (!fs::exists(fs::symlink_status(path, ec)) && IsSoundBackup(restoring)) {
    fs::rename(restoring, path, ec);
    Log::Info("Settings store: finished restoring the backup into " + path);
  }
  fs::remove(restoring, ec);

  if (auto obstacle = Obstacle(dir, path)) return Unavailable(*obstacle, path);

  const bool existed = fs::exists(path, ec);
  bool empty = existed && fs::file_size(path, ec) == 0 && !ec;
  if (empty && !IsSoundBackup((dir / "settings.db.bak").string())) {
    // Left by a first start that never finished: it holds nothing, so it is made again.
    RemoveWithSideFiles(path);
    Log::Info("Settings store " + path + " was empty; making it again");
    empty = false;
  }
  OpenResult r = empty ? OpenResult{nullptr, Verdict::Damaged, "empty file"} : OpenStore(path);
  const bool sound = r.db != nullptr;
  if (r.verdict == Verdict::Damaged) {
    r = Recover(path, dir, r.reason);
    if (!r.db) return Unavailable(r.reason, path);
  } else if (!r.db) {
    // What a failed first start made holds nothing and must not be taken for a store next time.
    if (!existed) RemoveWithSideFiles(path);
    return Unavailable(r.reason, path);
  }
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(r.db, path));
  if (!store->Prepare()) return Unavailable(sqlite3_errmsg(r.db), path);
  if (sound) Backup(r.db, dir);
  return store;
}

}  // namespace pim
