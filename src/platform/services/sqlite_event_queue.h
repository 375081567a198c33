// The desktop event queue: its own SQLite file (WAL, full sync), written by a worker thread, bounded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/event_queue.h"
#include "platform/services/uuid.h"

struct sqlite3;

namespace pim {

class SqliteEventQueue : public EventQueue {
 public:
  static constexpr int kDefaultCapacity = 10000;
  static constexpr const char* kInMemory = ":memory:";

  // Opens (or creates) the queue at path on the worker thread; ":memory:" keeps it for this run only. A
  // damaged file is moved aside and a fresh queue started; when no file can be written at all, the queue
  // lives in memory. Both are logged.
  explicit SqliteEventQueue(std::string path, int capacity = kDefaultCapacity,
                            MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main());
  // Writes whatever is still waiting, then stops the worker. Reads not yet answered are dropped.
  ~SqliteEventQueue() override;
  SqliteEventQueue(const SqliteEventQueue&) = delete;
  SqliteEventQueue& operator=(const SqliteEventQueue&) = delete;

  void Append(QueuedEvent event) override;
  void ReadOldest(int max, std::function<void(EventBatch)> done) override;
  void RemoveThrough(std::int64_t seq) override;
  std::int64_t PendingCount() const override { return m_Pending.load(std::memory_order_relaxed); }

  // Blocks until every call made so far has been carried out (shutdown, tests).
  void Flush();
  // Oldest events dropped because the queue was full, in this run.
  std::int64_t DroppedCount() const { return m_Dropped.load(std::memory_order_relaxed); }
  // The file may not grow past its present size from now on, as on a full disk.
  void FillDiskForTesting();

 private:
  struct Command {
    enum class Kind { Append, Read, Remove, Flush } kind = Kind::Append;
    QueuedEvent event;
    int max = 0;
    std::int64_t seq = 0;
    std::function<void(EventBatch)> done;
    std::function<void()> flushed;
  };

  void Push(Command command);
  void Run();
  bool OpenDatabase();
  bool WriteAppends();
  void Read(const Command& c);
  void Remove(std::int64_t seq);
  void DropOldest();
  void LogLater(bool error, std::string line);

  std::string m_Path;
  const int m_Capacity;
  MainThreadDispatcher& m_Dispatcher;

  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::deque<Command> m_Commands;
  bool m_Stop = false;
  std::atomic<std::int64_t> m_Pending{0}, m_Dropped{0};

  // Worker only.
  sqlite3* m_Db = nullptr;
  std::string m_InstallId;
  std::int64_t m_Rows = 0;
  std::deque<QueuedEvent> m_Unwritten;  // taken but not yet committed (a full disk); kept in order
  bool m_ReportedWriteFailure = false;
  std::uint64_t m_IdState = 0;

  std::thread m_Worker;
};

}  // namespace pim
