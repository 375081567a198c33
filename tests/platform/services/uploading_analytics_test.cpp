// Analytics through the durable queue to a loopback collector: offline runs, restarts, lost answers, backoff.
#include "platform/services/uploading_analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "platform/base/log.h"
#include "platform/services/curl_http_client.h"
#include "platform/services/sqlite_event_queue.h"
#include "platform/services/text_event_queue.h"
#include "support/http_test_server.h"
#include "support/memory_text_storage.h"
#include "support/temp_dir.h"

namespace pim::test {
namespace {

// Takes batches the way a self-hosted collector does, dropping events whose uuid it has seen.
class Collector {
 public:
  // Up records the batch and answers with success. Down answers 503 before the body is read, so
  // nothing is recorded. LoseAnswer records the batch, breaks off its answer and switches back to
  // Up.
  enum class Mode { Up, Down, LoseAnswer };

  Collector() {
    server.server().Post("/batch/", [this](const httplib::Request& req, httplib::Response& res) {
      // Handlers run on the server's threads while the test thread asks for Names, so both take
      // this lock.
      std::unique_lock<std::mutex> lock(m_Mutex);
      // Counts refused requests too, so a test that expects silence can ask for zero.
      ++posts;
      if (mode == Mode::Down) {
        res.status = 503;
        return;
      }
      nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
      lastBody = body;
      for (const auto& e : body["batch"]) {
        // insert reports true only for a uuid not seen before. So names holds each event once, in
        // order of arrival, and a batch sent again adds only to duplicates.
        if (seen.insert(e["uuid"].get<std::string>()).second) names.push_back(e["event"].get<std::string>());
        else ++duplicates;
      }
      if (mode == Mode::LoseAnswer) {
        // Taken, and the connection breaks before the answer's body: the client cannot know it arrived.
        mode = Mode::Up;
        // Promises 64 bytes and then refuses to supply them, which cuts the answer short. As the
        // mode is already Up, only one answer is lost and the retry gets through.
        res.set_content_provider(64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
      }
      res.set_content("{\"status\":1}", "application/json");
    });
  }

  // Returns a copy made under the lock, so the caller can go through it while requests still come
  // in.
  std::vector<std::string> Names() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return names;
  }
  std::string Url() const { return server.Url("/batch/"); }

  HttpTestServer server;
  std::mutex m_Mutex;
  Mode mode = Mode::Up;
  int posts = 0, duplicates = 0;
  std::set<std::string> seen;
  std::vector<std::string> names;
  nlohmann::json lastBody;
};

class UploadingAnalyticsTest : public ::testing::Test {
 protected:
  // Silences the console for the length of a test; the destructor turns it back on for the tests
  // that follow.
  UploadingAnalyticsTest() { pim::Log::SetConsoleEnabled(false); }
  ~UploadingAnalyticsTest() override { pim::Log::SetConsoleEnabled(true); }

  UploadingAnalytics::Options Options() {
    UploadingAnalytics::Options o;
    o.endpoint = collector.Url();
    o.apiKey = "key-123";
    // Small on purpose: seven events need at least three requests, so the tests cross batch
    // borders.
    o.batchSize = 3;
    o.totalTimeoutMs = kAnsweredTimeoutMs;
    return o;
  }

  void Record(UploadingAnalytics& a, const std::string& name, int value) {
    std::string error;
    // Each event also carries a property with an empty name, which must not reach the collector.
    a.LogEvent(name, {{"Value", std::int64_t{value}}, {"", std::int64_t{0}}}, error);
  }

  // Polls on a clock that jumps past any backoff, until the queue is empty.
  bool Drain(UploadingAnalytics& a, SqliteEventQueue& q) {
    double now = 0;
    return PumpUntil([&] {
      now += 1000;
      a.Poll(now);
      // An empty queue alone is not enough: waiting for busy to end as well means no request is
      // under way when the caller's objects are destroyed.
      return q.PendingCount() == 0 && !a.busy();
    });
  }

  // Members are destroyed in reverse order, so the HTTP client goes before the server it talks to.
  Collector collector;
  CurlHttpClient http;
  TempDir dir;
};

TEST_F(UploadingAnalyticsTest, EventsOfAnOfflineRunArriveOnceEachInOrderAfterARestart) {
  const std::string path = dir.File("analytics.db");
  collector.mode = Collector::Mode::Down;
  {
    SqliteEventQueue queue(path);
    UploadingAnalytics analytics(queue, http, Options());
    for (int i = 0; i < 4; ++i) Record(analytics, "first_run_" + std::to_string(i), i);
    ASSERT_TRUE(PumpUntil([&] {
      analytics.Poll(1e6);
      // Waits for the failed attempt to finish before the scope ends and takes the queue and the
      // uploader with it.
      return analytics.failures() >= 1 && !analytics.busy();
    }));
    EXPECT_EQ(queue.PendingCount(), 4);  // nothing is deleted without a 2xx
  }
  collector.mode = Collector::Mode::Up;
  // Opens the first run's file, so four events are waiting before the second run records its
  // three.
  SqliteEventQueue queue(path);
  UploadingAnalytics analytics(queue, http, Options());
  for (int i = 0; i < 3; ++i) Record(analytics, "second_run_" + std::to_string(i), i);
  ASSERT_TRUE(Drain(analytics, queue));
  const std::vector<std::string> expected = {"first_run_0",  "first_run_1",  "first_run_2", "first_run_3",
                                             "second_run_0", "second_run_1", "second_run_2"};
  EXPECT_EQ(collector.Names(), expected);
  EXPECT_EQ(collector.duplicates, 0);
}

TEST_F(UploadingAnalyticsTest, BatchWhoseAnswerWasLostIsSentAgainWithTheSameIds) {
  SqliteEventQueue queue(SqliteEventQueue::kInMemory);
  UploadingAnalytics analytics(queue, http, Options());
  collector.mode = Collector::Mode::LoseAnswer;
  for (int i = 0; i < 3; ++i) Record(analytics, "e" + std::to_string(i), i);
  // The first request is taken but its answer breaks off, so the events stay queued until a later
  // poll sends them again.
  ASSERT_TRUE(Drain(analytics, queue));
  EXPECT_EQ(collector.Names(), (std::vector<std::string>{"e0", "e1", "e2"}));
  // All three events came twice. The names show each once only because the second sending used the
  // same uuids.
  EXPECT_EQ(collector.duplicates, 3);
  EXPECT_GE(collector.posts, 2);
}

TEST_F(UploadingAnalyticsTest, BatchCarriesKeyInstallIdAndPropertiesButNoEmptyNames) {
  SqliteEventQueue queue(SqliteEventQueue::kInMemory);
  UploadingAnalytics analytics(queue, http, Options());
  Record(analytics, "Win_Level", 7);
  ASSERT_TRUE(Drain(analytics, queue));
  const nlohmann::json& body = collector.lastBody;
  EXPECT_EQ(body["api_key"], "key-123");
  // One event is sent although the batch size is 3: a batch doesn't wait to be full.
  ASSERT_EQ(body["batch"].size(), 1u);
  const nlohmann::json& e = body["batch"][0];
  EXPECT_EQ(e["event"], "Win_Level");
  EXPECT_EQ(e["properties"]["Value"], 7);
  EXPECT_FALSE(e["properties"].contains(""));
  // The id stands both on the event and among its properties, and the two must agree.
  EXPECT_EQ(e["properties"]["distinct_id"], e["distinct_id"]);
  EXPECT_EQ(e["distinct_id"].get<std::string>().size(), 36u);
  EXPECT_EQ(e["uuid"].get<std::string>().size(), 36u);
  EXPECT_TRUE(e.contains("timestamp"));
}

// An http address that redirects to the collector's new place, which greets a GET with a page of its own.
TEST_F(UploadingAnalyticsTest, EventsSentToACollectorThatMovedArriveBeforeTheyLeaveTheQueue) {
  // A client that follows the redirect with a GET gets a success here without delivering anything.
  // The queue would then empty with the event lost, so the test counts names at the collector as
  // well as draining.
  collector.server.server().Get("/batch/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>collector</html>", "text/html");
  });
  int n = 0;
  // Clients commonly turn a POST into a GET on 301, 302 and 303, while 307 and 308 keep the
  // method. The event must arrive in all five cases.
  for (int code : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(code);
    const std::string from = "/old-" + std::to_string(code) + "/";
    // code is captured by value because the handler stays registered after this turn of the loop.
    collector.server.server().Post(from, [this, code](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(collector.Url(), code);
    });
    SqliteEventQueue queue(SqliteEventQueue::kInMemory);
    UploadingAnalytics::Options o = Options();
    o.endpoint = collector.server.Url(from);
    UploadingAnalytics analytics(queue, http, o);
    // The collector is shared by all five turns and keeps its names, so each turn needs a name of
    // its own to count.
    const std::string name = "moved_" + std::to_string(code);
    Record(analytics, name, n++);
    ASSERT_TRUE(Drain(analytics, queue));
    const std::vector<std::string> names = collector.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1);
  }
}

TEST_F(UploadingAnalyticsTest, FailuresBackOffExponentiallyUpToTheCap) {
  SqliteEventQueue queue(SqliteEventQueue::kInMemory);
  UploadingAnalytics::Options o = Options();
  o.firstBackoff = 2;
  o.maxBackoff = 20;
  UploadingAnalytics analytics(queue, http, o);
  collector.mode = Collector::Mode::Down;
  Record(analytics, "e", 1);
  std::vector<double> delays;
  double now = 100;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const int before = analytics.failures();
    analytics.Poll(now);
    // Each failed attempt raises the count by one, so passing the old value means this attempt is
    // over.
    ASSERT_TRUE(PumpUntil([&] { return analytics.failures() > before; }));
    // The wait is measured from the time given to Poll, not from a real clock, so the delays
    // compare exactly and the test needn't sit through them.
    delays.push_back(analytics.nextAttempt() - now);
    // Nothing is tried again before the wait is over.
    analytics.Poll(analytics.nextAttempt() - 0.5);
    EXPECT_FALSE(analytics.busy());
    // Jumps straight to the moment the next attempt is due.
    now = analytics.nextAttempt();
  }
  // Doubles from 2; the fifth delay would be 32 and is held at the cap of 20, as is the sixth.
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 20, 20}));
  collector.mode = Collector::Mode::Up;
  // Drain's clock begins again at zero, but its first poll is at 1000, well past the last
  // attempt's due time of 170.
  ASSERT_TRUE(Drain(analytics, queue));
  EXPECT_EQ(analytics.failures(), 0);
}

// Events wait, but none can be read: a storage that fails, or a full disk that keeps them all in memory.
class UnreadableQueue : public EventQueue {
 public:
  void Append(QueuedEvent) override {}
  void ReadOldest(int, std::function<void(EventBatch)> done) override {
    ++reads;
    // Posted and not called at once, so the answer comes after ReadOldest has returned, when the
    // dispatcher is next drained.
    MainThreadDispatcher::Main().Post([done] { done(EventBatch{}); });
  }
  void RemoveThrough(std::int64_t) override {}
  // A fixed count keeps the uploader believing there is work, however often it reads and gets
  // nothing.
  std::int64_t PendingCount() const override { return 3; }
  int reads = 0;
};

// Frames at 60 a second on the simulated clock, each delivering what it asked for; settle waits for a
// queue's worker.
void PollFrames(UploadingAnalytics& analytics, double seconds, const std::function<void()>& settle = {}) {
  // Includes the frame at the end time itself: for 29 seconds the last poll is at exactly 29.0.
  for (int frame = 0; frame <= static_cast<int>(seconds * 60); ++frame) {
    analytics.Poll(frame / 60.0);
    // Settling before the drain lets a worker post its answer in time to be delivered in the same
    // frame.
    if (settle) settle();
    MainThreadDispatcher::Main().Drain();
  }
}

TEST_F(UploadingAnalyticsTest, AQueueThatGivesNothingToReadIsAskedAgainOnlyAfterABackoff) {
  UnreadableQueue queue;
  CaptureLogSink log;
  UploadingAnalytics analytics(queue, http, Options());
  // Stops one second short of the fifth read. The waits are 2, 4, 8 and 16 s, so reads fall at 0,
  // 2, 6 and 14 and the next is due at 30.
  PollFrames(analytics, 29);
  EXPECT_EQ(queue.reads, 4) << "at 0, 2, 6 and 14 s, not every frame";
  EXPECT_EQ(log.Count("Analytics queue gave none of its 3 waiting events; next try in"), 4);
  EXPECT_DOUBLE_EQ(analytics.nextAttempt(), 30);
  EXPECT_EQ(collector.posts, 0);
}

TEST_F(UploadingAnalyticsTest, AFullDiskKeepingEveryEventInMemoryIsReadOnlyAfterABackoff) {
  SqliteEventQueue queue(dir.File("analytics.db"));
  queue.FillDiskForTesting();
  for (int i = 0; i < 3; ++i) {
    QueuedEvent e;
    e.name = "big_" + std::to_string(i);
    e.properties = "{\"Text\":\"" + std::string(8000, 'x') + "\"}";  // more than the file has room for
    queue.Append(std::move(e));
  }
  CaptureLogSink log;
  UploadingAnalytics analytics(queue, http, Options());
  // Flush is the settle step, so each read's answer is ready for the same frame's drain and the
  // schedule matches the test above.
  PollFrames(analytics, 29, [&] { queue.Flush(); });
  EXPECT_EQ(log.Count("Analytics queue gave none of its 3 waiting events; next try in"), 4);
  EXPECT_TRUE(log.ContainsError("Analytics queue write failed"));
  EXPECT_DOUBLE_EQ(analytics.nextAttempt(), 30);
  EXPECT_EQ(collector.posts, 0);
  // Events held only in memory still count as pending, and the empty reads removed none of them.
  EXPECT_EQ(queue.PendingCount(), 3);
}

TEST_F(UploadingAnalyticsTest, UnreadableStoredEventsAreDroppedAndTheRestSent) {
  std::map<std::string, std::string> items;
  {
    TextEventQueue queue(std::make_unique<MemoryTextStorage>(&items));
    UploadingAnalytics analytics(queue, http, Options());
    // This uploader is not polled, so the four events are stored and none is sent.
    for (int i = 0; i < 4; ++i) Record(analytics, "e" + std::to_string(i), i);
  }
  // Numbering starts at 1, so the two damaged items are e0 and e2.
  items["pimlaro-events/1"] = "damaged";
  items["pimlaro-events/3"] = "%zz";
  TextEventQueue queue(std::make_unique<MemoryTextStorage>(&items));
  CaptureLogSink log;
  UploadingAnalytics analytics(queue, http, Options());
  double now = 0;
  ASSERT_TRUE(PumpUntil([&] {
    // Steps of one frame, not leaps past a backoff, since getting by damaged events is not meant
    // to cost a wait.
    analytics.Poll(now += 1.0 / 60);
    return queue.PendingCount() == 0 && !analytics.busy();
  }));
  EXPECT_EQ(collector.Names(), (std::vector<std::string>{"e1", "e3"}));
  // The two are dropped in separate reads: e0 from the head, then e2 once e1 has been sent and
  // removed.
  EXPECT_EQ(log.Count("Analytics queue dropped 1 events it could not read"), 2);
  EXPECT_EQ(analytics.failures(), 0);
}

}  // namespace
}  // namespace pim::test
