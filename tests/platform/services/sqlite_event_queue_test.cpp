// The durable event queue: order and ids across restarts, the bound, damage, and a kill in mid-write.
#include "platform/services/sqlite_event_queue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <set>

#include "platform/base/log.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"

namespace pim::test {
namespace {

// Runs the SQLite event queue through restarts, overflow, a file of junk, an unusable path and a
// writer killed mid-stream, then compares the batches it gives back with what went in. Events are
// built without a uuid or seq, and the tests compare the values that come back with the batch.
// Reads answer through a callback, so ReadAll pumps until the batch has arrived. Tests that reopen
// a file end the first queue's scope, or its process, before building the second on the same path.
QueuedEvent Event(const std::string& name) {
  QueuedEvent e;
  e.name = name;
  e.properties = "{}";
  e.timestamp = "2026-01-01T00:00:00.000Z";
  return e;
}

EventBatch ReadAll(SqliteEventQueue& queue, int max = 100000) {
  // The optional tells "no answer yet" from an answer with no events. If the pump gives up, the
  // expectation fails and the caller gets an empty batch.
  std::optional<EventBatch> got;
  queue.ReadOldest(max, [&](EventBatch b) { got = std::move(b); });
  EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
  return got.value_or(EventBatch{});
}

TEST(SqliteEventQueue, EventsKeepOrderIdsAndInstallIdAcrossRestarts) {
  TempDir dir;
  const std::string path = dir.File("analytics.db");
  EventBatch before;
  {
    SqliteEventQueue queue(path);
    for (int i = 0; i < 5; ++i) queue.Append(Event("e" + std::to_string(i)));
    EXPECT_EQ(queue.PendingCount(), 5);
    // Reading takes nothing out: the same five events are still pending once the file is opened
    // again.
    before = ReadAll(queue);
  }
  SqliteEventQueue queue(path);
  queue.Flush();
  EXPECT_EQ(queue.PendingCount(), 5);
  EventBatch after = ReadAll(queue);
  ASSERT_EQ(after.events.size(), 5u);
  EXPECT_EQ(after.installId, before.installId);
  EXPECT_EQ(after.installId.size(), 36u);
  // Equal uuids would collapse in the set, so a size of five proves them distinct.
  std::set<std::string> ids;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(after.events[i].name, "e" + std::to_string(i));
    EXPECT_EQ(after.events[i].uuid, before.events[i].uuid);
    if (i > 0) {
      EXPECT_GT(after.events[i].seq, after.events[i - 1].seq);
    }
    ids.insert(after.events[i].uuid);
  }
  EXPECT_EQ(ids.size(), 5u);

  // The bound is inclusive: events[2] is e2, so e0 to e2 go. With e5 added three remain, and a
  // read limited to two gives e3 and e4.
  queue.RemoveThrough(after.events[2].seq);
  queue.Append(Event("e5"));
  EventBatch rest = ReadAll(queue, 2);
  ASSERT_EQ(rest.events.size(), 2u);
  EXPECT_EQ(rest.events[0].name, "e3");
  EXPECT_EQ(rest.events[1].name, "e4");
  queue.Flush();
  EXPECT_EQ(queue.PendingCount(), 3);
}

TEST(SqliteEventQueue, FullQueueDropsTheOldestAndSaysSo) {
  CaptureLogSink log;
  SqliteEventQueue queue(SqliteEventQueue::kInMemory, 5);
  // Eight appends into a bound of five push out e0, e1 and e2, which leaves e3 to e7 and a dropped
  // count of 3.
  for (int i = 0; i < 8; ++i) queue.Append(Event("e" + std::to_string(i)));
  EventBatch batch = ReadAll(queue);
  ASSERT_EQ(batch.events.size(), 5u);
  EXPECT_EQ(batch.events.front().name, "e3");
  EXPECT_EQ(batch.events.back().name, "e7");
  EXPECT_EQ(queue.DroppedCount(), 3);
  EXPECT_EQ(queue.PendingCount(), 5);
  EXPECT_TRUE(log.Contains("Analytics queue full (5 events): dropped"));
}

TEST(SqliteEventQueue, DamagedFileIsMovedAsideAndAFreshQueueStarts) {
  CaptureLogSink log;
  TempDir dir;
  const std::string path = dir.File("analytics.db");
  // The temporary stream closes at the end of this statement, so the junk is in the file before
  // the queue opens it.
  std::ofstream(path) << std::string(8192, 'x');
  {
    SqliteEventQueue queue(path);
    queue.Append(Event("after"));
    EXPECT_EQ(ReadAll(queue).events.size(), 1u);
  }
  // Runs whatever is still posted for the main thread before the log is looked at.
  MainThreadDispatcher::Main().Drain();
  EXPECT_TRUE(log.ContainsError("was damaged"));
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (entry.path().filename().string().rfind("analytics.db.damaged-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 1);
}

TEST(SqliteEventQueue, UnwritableFolderKeepsEventsInMemory) {
  CaptureLogSink log;
  // /proc takes no new folders, so this path can't be created whatever rights the test runs with.
  SqliteEventQueue queue("/proc/pimlaro-no-such-place/analytics.db");
  queue.Append(Event("kept"));
  EXPECT_EQ(ReadAll(queue).events.size(), 1u);
  EXPECT_TRUE(log.ContainsError("events are kept for this run only"));
}

// A child appends and flushes, reporting each committed count; it is killed mid-stream. Everything it
// reported must be there, in order, in a sound file.
TEST(SqliteEventQueue, KilledWriterLosesNothingItHadCommitted) {
  TempDir dir;
  const std::string path = dir.File("analytics.db");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child stays in this block until it is killed or exits, so it doesn't run the parent's
  // checks on its copy of the test.
  if (child == 0) {
    close(pipeFds[0]);
    SqliteEventQueue queue(path);
    for (int i = 0;; ++i) {
      queue.Append(Event("e" + std::to_string(i)));
      // The flush has to come before the report, or the parent could be told of an event that is
      // not yet in the file.
      queue.Flush();
      const int committed = i + 1;
      // _exit skips the exit handlers and static destructors copied from the parent.
      if (write(pipeFds[1], &committed, sizeof committed) != sizeof committed) _exit(1);
    }
  }
  // The parent must give up its own write end. While it is open, the read loop after the kill
  // would wait for more data instead of seeing the end of the pipe.
  close(pipeFds[1]);
  int committed = 0, value = 0;
  while (committed < 40 && read(pipeFds[0], &value, sizeof value) == sizeof value) committed = value;
  // SIGKILL can't be caught, so the child's queue gets no chance to close its database.
  kill(child, SIGKILL);
  // Once the child is reaped it can write no more, so the counts left in the pipe are final and
  // the file has no other user.
  waitpid(child, nullptr, 0);
  while (read(pipeFds[0], &value, sizeof value) == sizeof value) committed = value;
  close(pipeFds[0]);

  SqliteEventQueue queue(path);
  EventBatch batch = ReadAll(queue);
  // More events than reported is fine: the child may die after a flush but before its write, with
  // 41 events stored and 40 reported.
  ASSERT_GE(static_cast<int>(batch.events.size()), committed);
  for (std::size_t i = 0; i < batch.events.size(); ++i) EXPECT_EQ(batch.events[i].name, "e" + std::to_string(i));
}

TEST(Uuid, VersionFourForm) {
  // The state is carried from call to call, which is why two calls in a row give different ids.
  std::uint64_t state = 42;
  const std::string a = MakeUuid(state), b = MakeUuid(state);
  EXPECT_NE(a, b);
  ASSERT_EQ(a.size(), 36u);
  // In groups of 8-4-4-4-12 the third group starts at 8+1+4+1 = 14 and the fourth at 19; those
  // places hold the version and the variant.
  EXPECT_EQ(a[14], '4');
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
}

}  // namespace
}  // namespace pim::test
