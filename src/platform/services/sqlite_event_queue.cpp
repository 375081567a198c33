// The worker owns the connection; the main thread only queues commands and reads the pending count.
#include "platform/services/sqlite_event_queue.h"

#include "platform/services/uuid.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <random>
#include <system_error>
#include <vector>

#include "platform/base/log.h"
#include "platform/io/sqlite_exec.h"
#include "platform/io/sqlite_files.h"

namespace pim {
namespace {

namespace fs = std::filesystem;
using sqlite::Exec;

// Stores events in an SQLite table that one thread reads and writes. Public calls become commands
// on a mutex-guarded deque; Run takes the whole deque at once and carries it out in order, so a
// run of appends gathers in m_Unwritten and is committed together before a read, a flush or the
// end of the round. Batches and log lines go back through the dispatcher. Two counts differ on
// purpose: m_Pending includes an event from the moment Append is called, while m_Rows follows only
// what the table holds.
constexpr int kBusyTimeoutMs = 2000;
constexpr auto kRetryWrite = std::chrono::seconds(1);

// A NULL column gives a null pointer and becomes an empty string. The byte count is asked for
// after the text, so it measures the UTF-8 form just returned.
std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const unsigned char* text = sqlite3_column_text(stmt, col);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)))
              : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may change or go away before the
// statement is stepped. Parameter indexes start at 1.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Finalizes its statement at the end of the scope, which must come before sqlite3_close: a
// connection with live statements refuses to close. A failed prepare leaves stmt null, so callers
// test the object before binding.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt != nullptr; }
};

// Opens, checks and prepares one file; null with the reason when the file is unusable.
sqlite3* OpenChecked(const std::string& path, std::string& reason, bool& damaged) {
  damaged = false;
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own locking of the connection, which holds only as long as a
  // single thread uses it at a time.
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // The message is copied before the close because it belongs to the connection. The low byte of
  // an extended code is its primary code: 779 (a corrupt index) & 0xff is 11, SQLITE_CORRUPT.
  // Other failures, such as a locked file, leave damaged false, so the file stays where it is.
  auto fail = [&](int code) {
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
    if (db) sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::string verdict;
  // The check reports trouble as text while the call itself succeeds, so both the result code and
  // the verdict have to be looked at.
  if ((rc = Exec(db, "PRAGMA quick_check", &verdict)) != SQLITE_OK) return fail(rc);
  if (verdict != "ok") {
    reason = "quick_check: " + verdict;
    damaged = true;
    sqlite3_close(db);
    return nullptr;
  }
  std::string mode;
  // The mode SQLite settles on is not compared, since an in-memory database answers "memory" here
  // and is still usable.
  if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
  // Events are written off the main thread in groups, so a full sync per commit costs the game nothing.
  if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
  // AUTOINCREMENT never hands out a deleted row's seq again, so removing through an old seq cannot
  // hit an event added later.
  rc = sqlite3_exec(db,
                    "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL,"
                    " name TEXT NOT NULL, properties TEXT NOT NULL, timestamp TEXT NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT) WITHOUT ROWID;",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return db;
}

}  // namespace

SqliteEventQueue::SqliteEventQueue(std::string path, int capacity, MainThreadDispatcher& dispatcher)
    : m_Path(std::move(path)), m_Capacity(capacity > 0 ? capacity : kDefaultCapacity), m_Dispatcher(dispatcher) {
  m_IdState = SeedForUuids();
  // Started last, once the id seed is set, because the worker uses it. The file is opened over
  // there, so constructing does not wait for the disk.
  m_Worker = std::thread([this] { Run(); });
}

// The flag is set under the mutex so the worker cannot miss it between testing its condition and
// going to sleep. The join must finish before the members Run uses are destroyed.
SqliteEventQueue::~SqliteEventQueue() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stop = true;
  }
  m_Wake.notify_one();
  if (m_Worker.joinable()) m_Worker.join();
}

void SqliteEventQueue::Push(Command command) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Commands.push_back(std::move(command));
  }
  m_Wake.notify_one();
}

void SqliteEventQueue::Append(QueuedEvent event) {
  // Counted before the command is visible to the worker, so the worker's later subtraction for
  // this event cannot come first.
  m_Pending.fetch_add(1, std::memory_order_relaxed);
  Command c;
  c.kind = Command::Kind::Append;
  c.event = std::move(event);
  Push(std::move(c));
}

void SqliteEventQueue::ReadOldest(int max, std::function<void(EventBatch)> done) {
  Command c;
  c.kind = Command::Kind::Read;
  c.max = max;
  c.done = std::move(done);
  Push(std::move(c));
}

void SqliteEventQueue::RemoveThrough(std::int64_t seq) {
  Command c;
  c.kind = Command::Kind::Remove;
  c.seq = seq;
  Push(std::move(c));
}

// The command refers to a promise on this stack frame, which is valid because the wait ends only
// after the worker has set it. Calling this on the worker would wait forever. Returning means a
// write was tried, not that it succeeded.
void SqliteEventQueue::Flush() {
  std::promise<void> done;
  std::future<void> waited = done.get_future();
  Command c;
  c.kind = Command::Kind::Flush;
  c.flushed = [&done] { done.set_value(); };
  Push(std::move(c));
  waited.wait();
}

// Travels as a Flush command, so events appended earlier are written before the limit drops.
void SqliteEventQueue::FillDiskForTesting() {
  std::promise<void> done;
  std::future<void> waited = done.get_future();
  Command c;
  c.kind = Command::Kind::Flush;
  c.flushed = [this, &done] {  // on the worker, which owns the connection
    if (m_Db) Exec(m_Db, "PRAGMA max_page_count=1");  // clamped to the pages the file has
    done.set_value();
  };
  Push(std::move(c));
  waited.wait();
}

void SqliteEventQueue::LogLater(bool error, std::string line) {
  m_Dispatcher.Post([error, line = std::move(line)] {
    if (error) Log::Error(line);
    else Log::Info(line);
  });
}

// Tries the file, then a fresh file if the damaged one could be moved aside, then memory. On false
// m_Db stays null; WriteAppends, Read and Remove test for that, and events simply wait in
// m_Unwritten.
bool SqliteEventQueue::OpenDatabase() {
  std::string reason;
  bool damaged = false;
  if (m_Path != kInMemory) {
    std::error_code ec;
    // The error code is not examined: a folder that is really missing makes the open below fail,
    // and that reason is logged.
    fs::create_directories(fs::path(m_Path).parent_path(), ec);
    m_Db = OpenChecked(m_Path, reason, damaged);
    if (!m_Db && damaged) {
      std::string error;
      std::vector<std::string> sideErrors;
      const std::string aside = sqlite::MoveAsideDamaged(m_Path, error, sideErrors);
      for (const std::string& side : sideErrors) LogLater(true, "Could not move " + side);
      if (!aside.empty()) {
        LogLater(true, "Analytics queue " + m_Path + " was damaged (" + reason + "); moved aside as " + aside);
        m_Db = OpenChecked(m_Path, reason, damaged);
      } else {
        LogLater(true, "Analytics queue " + m_Path + " is damaged and could not be moved aside: " + error);
      }
    }
    if (!m_Db) LogLater(true, "Analytics queue " + m_Path + " unavailable (" + reason + "); events are kept for this run only");
  }
  if (!m_Db) m_Db = OpenChecked(kInMemory, reason, damaged);
  if (!m_Db) {
    LogLater(true, "Analytics queue could not be made: " + reason);
    return false;
  }
  std::string count;
  Exec(m_Db, "SELECT COUNT(*) FROM events", &count);
  m_Rows = count.empty() ? 0 : std::stoll(count);
  // Added rather than stored, because Append may already have counted events while the file was
  // being opened: 40 rows on disk and 2 new events make 42.
  m_Pending.fetch_add(m_Rows, std::memory_order_relaxed);
  Exec(m_Db, "SELECT value FROM meta WHERE key = 'install_id'", &m_InstallId);
  // The id is made once per database and read back on later launches. If storing it fails, this
  // run still uses the one in memory.
  if (m_InstallId.empty()) {
    m_InstallId = MakeUuid(m_IdState);
    Statement put(m_Db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('install_id', ?1)");
    if (put) {
      BindText(put.stmt, 1, m_InstallId);
      sqlite3_step(put.stmt);
    }
  }
  return true;
}

void SqliteEventQueue::Run() {
  OpenDatabase();
  for (;;) {
    std::deque<Command> work;
    bool stop = false;
    {
      std::unique_lock<std::mutex> lock(m_Mutex);
      auto ready = [&] { return m_Stop || !m_Commands.empty(); };
      // Events a full disk refused are retried now and then, even when nothing new arrives.
      if (m_Unwritten.empty()) m_Wake.wait(lock, ready);
      else m_Wake.wait_for(lock, kRetryWrite, ready);
      // Taking everything in one swap keeps the SQL outside the lock, so callers never wait for
      // the disk to push a command. Reading m_Stop under the same lock means commands pushed
      // before the stop are in this last round.
      work.swap(m_Commands);
      stop = m_Stop;
    }
    for (Command& c : work) {
      switch (c.kind) {
        case Command::Kind::Append:
          m_Unwritten.push_back(std::move(c.event));
          break;
        case Command::Kind::Read:
          // Waiting events go to the table first, so the batch can include those appended before
          // this read.
          WriteAppends();
          if (!stop) Read(c);
          break;
        case Command::Kind::Remove:
          // No write is needed first: events still waiting have no seq yet, so a removal cannot
          // mean them.
          Remove(c.seq);
          break;
        case Command::Kind::Flush:
          WriteAppends();
          c.flushed();
          break;
      }
    }
    WriteAppends();
    if (stop) break;
  }
  if (m_Db) sqlite3_close(m_Db);
  m_Db = nullptr;
}

// One transaction for everything taken since the last write; on failure the events wait in order.
bool SqliteEventQueue::WriteAppends() {
  if (m_Unwritten.empty()) return true;
  // IMMEDIATE takes the write lock at once, so another connection's lock shows up here, after the
  // busy timeout, and not halfway through the inserts.
  bool ok = m_Db && sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  int written = 0;
  if (ok) {
    Statement insert(m_Db, "INSERT INTO events (uuid, name, properties, timestamp) VALUES (?1, ?2, ?3, ?4)");
    ok = static_cast<bool>(insert);
    for (QueuedEvent& e : m_Unwritten) {
      if (!ok) break;
      // The id is stored in the waiting event itself, so a retry after a rollback sends the same
      // uuid.
      if (e.uuid.empty()) e.uuid = MakeUuid(m_IdState);
      BindText(insert.stmt, 1, e.uuid);
      BindText(insert.stmt, 2, e.name);
      BindText(insert.stmt, 3, e.properties);
      BindText(insert.stmt, 4, e.timestamp);
      ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
      sqlite3_reset(insert.stmt);
      ++written;
    }
  }
  if (ok) ok = sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    // Copied before ROLLBACK, which would replace the connection's message.
    const std::string reason = m_Db ? sqlite3_errmsg(m_Db) : "no database";
    if (m_Db) sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!m_ReportedWriteFailure) LogLater(true, "Analytics queue write failed (" + reason + "); events wait in memory");
    m_ReportedWriteFailure = true;
    // Memory is bounded like the file: the oldest waiting events give way.
    while (static_cast<int>(m_Unwritten.size()) > m_Capacity) {
      m_Unwritten.pop_front();
      m_Pending.fetch_sub(1, std::memory_order_relaxed);
      m_Dropped.fetch_add(1, std::memory_order_relaxed);
    }
    return false;
  }
  if (m_ReportedWriteFailure) LogLater(false, "Analytics queue writes again");
  m_ReportedWriteFailure = false;
  // Only a commit reaches this point, so a rolled-back attempt changes neither the row count nor
  // the waiting events.
  m_Rows += written;
  m_Unwritten.clear();
  if (m_Rows > m_Capacity) DropOldest();
  return true;
}

// With a capacity of 10000 and 10025 rows, the 25 lowest seqs go. The subquery is there because
// DELETE with its own LIMIT needs a special SQLite build. The counts fall by what was really
// deleted; after a failure they stay, and the next successful write tries again.
void SqliteEventQueue::DropOldest() {
  const std::int64_t excess = m_Rows - m_Capacity;
  Statement drop(m_Db, "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?1)");
  if (!drop) return;
  sqlite3_bind_int64(drop.stmt, 1, excess);
  if (sqlite3_step(drop.stmt) != SQLITE_DONE) return;
  const int dropped = sqlite3_changes(m_Db);
  m_Rows -= dropped;
  m_Pending.fetch_sub(dropped, std::memory_order_relaxed);
  const std::int64_t total = m_Dropped.fetch_add(dropped, std::memory_order_relaxed) + dropped;
  LogLater(false, "Analytics queue full (" + std::to_string(m_Capacity) + " events): dropped " +
                      std::to_string(dropped) + " oldest, " + std::to_string(total) + " in this run");
}

// Posts one reply for each read, with an empty batch when there is no database or no row, so the
// caller is not left waiting. A negative max means no limit to SQLite.
void SqliteEventQueue::Read(const Command& c) {
  EventBatch batch;
  batch.installId = m_InstallId;
  if (m_Db) {
    Statement read(m_Db, "SELECT seq, uuid, name, properties, timestamp FROM events ORDER BY seq LIMIT ?1");
    if (read) {
      sqlite3_bind_int(read.stmt, 1, c.max);
      while (sqlite3_step(read.stmt) == SQLITE_ROW) {
        QueuedEvent e;
        e.seq = sqlite3_column_int64(read.stmt, 0);
        e.uuid = ColumnText(read.stmt, 1);
        e.name = ColumnText(read.stmt, 2);
        e.properties = ColumnText(read.stmt, 3);
        e.timestamp = ColumnText(read.stmt, 4);
        batch.events.push_back(std::move(e));
      }
    }
  }
  m_Dispatcher.Post([done = c.done, batch = std::move(batch)] {
    if (done) done(batch);
  });
}

// Rows already dropped for space are not counted twice: removing through 50 after 1 to 20 were
// dropped subtracts 30.
void SqliteEventQueue::Remove(std::int64_t seq) {
  if (!m_Db) return;
  Statement remove(m_Db, "DELETE FROM events WHERE seq <= ?1");
  if (!remove) return;
  sqlite3_bind_int64(remove.stmt, 1, seq);
  if (sqlite3_step(remove.stmt) != SQLITE_DONE) {
    LogLater(true, std::string("Analytics queue delete failed: ") + sqlite3_errmsg(m_Db));
    return;
  }
  const int removed = sqlite3_changes(m_Db);
  m_Rows -= removed;
  m_Pending.fetch_sub(removed, std::memory_order_relaxed);
}

}  // namespace pim
