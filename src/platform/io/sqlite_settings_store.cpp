// SQLite settings at run time: prepared reads and writes, and one durable commit per transaction.
#include "platform/io/sqlite_settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/base/log.h"
#include "platform/io/sqlite_exec.h"

namespace pim {
namespace {

// Clears a cached statement when a call leaves, whichever way it leaves.
struct StatementUse {
  sqlite3_stmt* stmt;
  // The reset ends the statement's read or write, so a finished SELECT doesn't hold its snapshot
  // open. Clearing the bindings drops pointers into the caller's key and value, which were bound
  // without a copy.
  ~StatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// The key is parameter 1 in the select, insert and delete alike. SQLITE_STATIC makes SQLite keep
// the pointer, so the key's memory must last until StatementUse clears it.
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

// Takes over db, which the destructor closes. The device and inode noted here are what
// StillInPlace compares with later.
SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::string path) : m_Db(db), m_Path(std::move(path)) {
  struct stat st {};
  if (::stat(m_Path.c_str(), &st) == 0) {
    m_Device = st.st_dev;
    m_Inode = st.st_ino;
  }
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (m_Depth > 0 && !sqlite3_get_autocommit(m_Db)) sqlite::Exec(m_Db, "ROLLBACK");
  // Statements go before the connection, since sqlite3_close refuses while one is left. Those that
  // Prepare never reached are null, which finalize accepts.
  for (sqlite3_stmt* s : {m_Get, m_Put, m_Delete, m_Begin, m_Commit, m_Rollback}) sqlite3_finalize(s);
  sqlite3_close(m_Db);
}

// Stops at the first statement that fails. BEGIN IMMEDIATE takes the write lock at the start, so
// another program's lock shows before any write of the event.
bool SqliteSettingsStore::Prepare() {
  auto prep = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prep("SELECT value FROM settings WHERE key = ?1", &m_Get) &&
         prep("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", &m_Put) &&
         prep("DELETE FROM settings WHERE key = ?1", &m_Delete) && prep("BEGIN IMMEDIATE", &m_Begin) &&
         prep("COMMIT", &m_Commit) && prep("ROLLBACK", &m_Rollback);
}

// Another program holding the lock would otherwise cost the wait on every write of the run.
void SqliteSettingsStore::NoteBusy(int code) {
  // The mask strips the extended part of a code: 261 & 0xff is 5, SQLITE_BUSY.
  if ((code & 0xff) != SQLITE_BUSY || m_BusyReported) return;
  m_BusyReported = true;
  sqlite3_busy_timeout(m_Db, 0);
  Log::Error("Settings store " + m_Path + " is locked by another program; writes fail while it holds the lock");
}

bool SqliteSettingsStore::Step(sqlite3_stmt* stmt) {
  StatementUse use{stmt};
  int rc = sqlite3_step(stmt);
  NoteBusy(rc);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::Write(std::string_view key, sqlite3_stmt* stmt, const char* what) {
  // Once a write of a transaction failed, SQLite may have ended the transaction already: a later write
  // would commit on its own, half an event.
  if (m_Depth > 0 && m_TransactionFailed) return false;
  // The caller has bound the statement and resets it through its own StatementUse. Outside a
  // transaction this step is also the commit.
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  NoteBusy(rc);
  Log::Error(std::string("Settings ") + what + " failed for key " + Quoted(key) + ": " + sqlite3_errmsg(m_Db));
  if (m_Depth > 0) m_TransactionFailed = true;
  return false;
}

// The value column has no declared type, so a value keeps the type it was written with: the string
// "5" stays text and gives def here. So does an integer outside int, such as 5000000000, without a
// log line.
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
    // Copied before StatementUse resets the statement, which ends the life of text. Taking the
    // length from SQLite keeps any NUL inside the value.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Get, 0)));
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Settings read failed for key " + Quoted(key) + ": " + sqlite3_errmsg(m_Db));
  }
  return std::string(def);
}

// A row of any type counts, so a key can exist while both getters return their default.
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
  // A delete that matches no row also ends in SQLITE_DONE, so an absent key gives true.
  return Write(key, m_Delete, "delete");
}

void SqliteSettingsStore::BeginTransaction() {
  // The depth rises even when BEGIN fails below, so the caller's matching Commit or Rollback still
  // balances; the failed flag makes the writes between them return false.
  if (m_Depth++ > 0) return;
  m_TransactionFailed = false;
  if (!Step(m_Begin)) {
    Log::Error("Settings transaction could not begin: " + std::string(sqlite3_errmsg(m_Db)));
    m_TransactionFailed = true;
  }
}

void SqliteSettingsStore::EndFailedTransaction() {
  // Some errors make SQLite roll back by itself; autocommit is then on again and a second ROLLBACK
  // would only fail.
  if (!sqlite3_get_autocommit(m_Db)) Step(m_Rollback);
}

bool SqliteSettingsStore::CommitTransaction() {
  if (m_Depth == 0) return false;
  // After two Begins the first Commit lowers the depth from 2 to 1 and runs no SQL. Its true means
  // only that nothing has failed so far; the outermost Commit decides.
  if (--m_Depth > 0) return !m_TransactionFailed;
  if (m_TransactionFailed) {
    EndFailedTransaction();
    return false;
  }
  if (Step(m_Commit)) return true;
  // Logged before the rollback, which would replace SQLite's message. A COMMIT that failed can
  // leave the transaction open, and later writes would then join it.
  Log::Error("Settings commit failed, nothing of it was stored: " + std::string(sqlite3_errmsg(m_Db)));
  EndFailedTransaction();
  return false;
}

void SqliteSettingsStore::RollbackTransaction() {
  if (m_Depth == 0) return;
  // An inner rollback undoes nothing yet: the flag refuses further writes and makes the outermost
  // Commit roll everything back. The next outermost Begin clears it.
  m_TransactionFailed = true;
  if (--m_Depth == 0) EndFailedTransaction();
}

// Needs only a connection, not a store, and uses a statement of its own. Rows are merged into out,
// replacing equal keys, and those read before an error stay there.
bool SqliteSettingsStore::ReadRowsForCopy(sqlite3* db, SettingsValues& out) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!key) continue;
    std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    // As the getters read them: an integer that fits, or text; any other value reads as the default.
    if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
      if (v >= INT_MIN && v <= INT_MAX) out.insert_or_assign(std::move(name), static_cast<int>(v));
    } else if (sqlite3_column_type(stmt, 1) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      out.insert_or_assign(std::move(name), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::ReadAll(SettingsValues& out) const {
  if (ReadRowsForCopy(m_Db, out)) return true;
  Log::Error("Settings could not be read in full: " + std::string(sqlite3_errmsg(m_Db)));
  return false;
}

bool SqliteSettingsStore::StillInPlace() const {
  struct stat st {};
  if (::stat(m_Path.c_str(), &st) != 0) return errno != ENOENT && errno != ENOTDIR;  // unknown is not gone
  // Inode numbers are unique only within one device, so both must match. The open connection keeps
  // the old file's inode in use, so a replacement can't be given the same number.
  return st.st_dev == m_Device && st.st_ino == m_Inode;
}

void SqliteSettingsStore::LimitPagesForTesting(int pages) {
  // SQLite doesn't cap below the file's present size, so a small number such as 1 stops any
  // further growth.
  sqlite::Exec(m_Db, ("PRAGMA max_page_count=" + std::to_string(pages)).c_str());
}

}  // namespace pim
