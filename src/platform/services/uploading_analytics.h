// Analytics that never lose an event: each goes into the durable queue first, then batches go to the
// collector over HTTP, in order, and leave the queue only once the collector answered 2xx.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/analytics_service.h"
#include "platform/services/event_queue.h"
#include "platform/services/http_client.h"

namespace pim {

// The wire form is a batch capture request that self-hostable collectors accept:
//   {"api_key": ..., "sent_at": ..., "batch": [{"event", "uuid", "distinct_id", "timestamp", "properties"}]}
// distinct_id is the queue's random install id; nothing personal is sent. A batch whose answer was lost is
// sent again with the same uuids, so the collector can drop the copies.
class UploadingAnalytics : public AnalyticsService {
 public:
  struct Options {
    std::string endpoint;
    std::string apiKey;
    int batchSize = 50;
    double firstBackoff = 2;   // seconds after the first failure, doubling after each further one
    double maxBackoff = 300;
    int totalTimeoutMs = 15000;  // a batch whose answer takes longer counts as failed and is sent again
  };
  using WallClock = std::function<std::string()>;  // ISO 8601 UTC with milliseconds

  UploadingAnalytics(EventQueue& queue, HttpClient& http, Options options, WallClock wallClock = {});
  ~UploadingAnalytics() override;

  bool LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params, std::string& error) override;
  // Sent as a "$set" event carrying the property.
  bool SetUserProperty(std::string_view name, std::string_view value, std::string& error) override;
  // Nothing to do costs a few comparisons.
  void Poll(double now) override;
  // Events waiting and no batch on its way: the next attempt, which a failure puts off.
  double NextPoll() const override;

  int failures() const { return m_Failures; }
  double nextAttempt() const { return m_NextAttempt; }
  bool busy() const { return m_State != State::Idle; }

  static std::string BuildBody(const EventBatch& batch, const std::string& apiKey, const std::string& sentAt);
  static std::string NowIso();

 private:
  enum class State { Idle, Reading, Sending };
  void Send(EventBatch batch);
  void Answered(const HttpResponse& response, std::int64_t lastSeq, std::size_t count);
  // Waits longer after each failure in a row, up to the cap; what says what failed.
  void BackOff(const std::string& what);

  EventQueue& m_Queue;
  HttpClient& m_Http;
  Options m_Options;
  WallClock m_WallClock;
  State m_State = State::Idle;
  double m_Now = 0;
  double m_NextAttempt = 0;
  int m_Failures = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace pim
