// One batch at a time: read the oldest events, post them, delete them after a 2xx, else back off.
#include "platform/services/uploading_analytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/base/log.h"
#include "platform/flow/frame_demand.h"

namespace pim {

// Turns logged events and user properties into queued events and uploads them in batches over
// HTTP. Poll drives it: from Idle it starts a read, the read's callback sends the batch, and the
// answer returns the state to Idle, so no two batches overlap. Events leave the queue only after a
// successful answer, so a batch whose answer is lost is sent again with the same uuids. A failure
// or an empty read delays the next attempt by a growing time. Callbacks check m_Alive first, since
// they may run after this object is gone.
UploadingAnalytics::UploadingAnalytics(EventQueue& queue, HttpClient& http, Options options, WallClock wallClock)
    : m_Queue(queue), m_Http(http), m_Options(std::move(options)), m_WallClock(std::move(wallClock)) {
  if (!m_WallClock) m_WallClock = NowIso;
  // A batch size of 0 would make each read come back empty, and the uploader would back off
  // forever.
  m_Options.batchSize = std::max(1, m_Options.batchSize);
}

UploadingAnalytics::~UploadingAnalytics() = default;

std::string UploadingAnalytics::NowIso() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // strftime has no fractions of a second, so the milliseconds are appended by hand, padded to
  // three digits: 5 ms becomes ".005Z".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
  return text;
}

// True means queued, not delivered. The timestamp is taken here, so an event uploaded much later
// keeps the time it happened.
bool UploadingAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params, std::string&) {
  QueuedEvent e;
  e.name = std::string(name);
  e.properties = ParamsToJson(params);
  e.timestamp = m_WallClock();
  m_Queue.Append(std::move(e));
  FrameDemand::NextFrame();
  return true;
}

bool UploadingAnalytics::SetUserProperty(std::string_view name, std::string_view value, std::string&) {
  // A property travels as an ordinary event whose properties nest it under "$set", as in {"$set":
  // {"level": "3"}}.
  nlohmann::json set = {{"$set", {{std::string(name), std::string(value)}}}};
  QueuedEvent e;
  e.name = "$set";
  // Invalid UTF-8 is replaced; by default dump would throw on it.
  e.properties = set.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  e.timestamp = m_WallClock();
  m_Queue.Append(std::move(e));
  FrameDemand::NextFrame();
  return true;
}

// While a read or an upload is in progress there is nothing to poll for; its callback sets the
// state back to Idle.
double UploadingAnalytics::NextPoll() const {
  return m_State == State::Idle && m_Queue.PendingCount() > 0 ? m_NextAttempt : FrameDemand::kNever;
}

void UploadingAnalytics::Poll(double now) {
  // Stored even when the call returns early, because the callbacks have no clock of their own and
  // measure the next attempt from here.
  m_Now = now;
  if (m_State != State::Idle || now < m_NextAttempt || m_Queue.PendingCount() == 0) return;
  m_State = State::Reading;
  std::weak_ptr<bool> alive = m_Alive;
  m_Queue.ReadOldest(m_Options.batchSize, [this, alive](EventBatch batch) {
    if (alive.expired()) return;
    if (batch.events.empty()) {
      // Events wait but none could be read (a storage that fails, a full disk): asking again at once
      // would cost a storage read every frame.
      m_State = State::Idle;
      // The read may have dropped unreadable events and so emptied the queue; then there is
      // nothing to wait for.
      if (m_Queue.PendingCount() > 0)
        BackOff("Analytics queue gave none of its " + std::to_string(m_Queue.PendingCount()) + " waiting events");
      return;
    }
    Send(std::move(batch));
  });
}

std::string UploadingAnalytics::BuildBody(const EventBatch& batch, const std::string& apiKey, const std::string& sentAt) {
  nlohmann::json events = nlohmann::json::array();
  for (const QueuedEvent& e : batch.events) {
    // Parses without exceptions. Text that is not a JSON object becomes an empty one, so the event
    // is still sent, only without its properties.
    nlohmann::json properties = nlohmann::json::parse(e.properties, nullptr, false);
    if (!properties.is_object()) properties = nlohmann::json::object();
    // Set after parsing, so these values win over properties of the same name in the event.
    properties["distinct_id"] = batch.installId;
    properties["$lib"] = "pimlaro";
    events.push_back({{"event", e.name},
                      {"uuid", e.uuid},
                      {"distinct_id", batch.installId},
                      {"timestamp", e.timestamp},
                      {"properties", std::move(properties)}});
  }
  nlohmann::json body = {{"api_key", apiKey}, {"sent_at", sentAt}, {"batch", std::move(events)}};
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void UploadingAnalytics::Send(EventBatch batch) {
  m_State = State::Sending;
  HttpRequest request;
  request.method = "POST";
  request.url = m_Options.endpoint;
  request.headers = {{"Content-Type", "application/json"}};
  request.totalTimeoutMs = m_Options.totalTimeoutMs;
  request.body = BuildBody(batch, m_Options.apiKey, m_WallClock());
  // Needs a batch that is not empty, which Poll has checked. The number is carried into the
  // callback so that exactly the events sent are removed; those logged meanwhile have higher
  // numbers and stay.
  const std::int64_t lastSeq = batch.events.back().seq;
  const std::size_t count = batch.events.size();
  std::weak_ptr<bool> alive = m_Alive;
  m_Http.Send(std::move(request), [this, alive, lastSeq, count](HttpResponse response) {
    if (alive.expired()) return;
    Answered(response, lastSeq, count);
  });
}

void UploadingAnalytics::Answered(const HttpResponse& response, std::int64_t lastSeq, std::size_t count) {
  m_State = State::Idle;
  if (response.Ok()) {
    m_Queue.RemoveThrough(lastSeq);
    if (m_Failures > 0) Log::Info("Analytics upload works again");
    m_Failures = 0;
    // Lets the next Poll send another batch without delay, so a backlog drains one batch after the
    // other.
    m_NextAttempt = m_Now;
    return;
  }
  std::string why = response.outcome == HttpOutcome::Answered ? "HTTP " + std::to_string(response.status)
                                                               : std::string(ToString(response.outcome));
  if (!response.error.empty()) why += ": " + response.error;
  BackOff("Analytics upload of " + std::to_string(count) + " events failed (" + why + ")");
}

void UploadingAnalytics::BackOff(const std::string& what) {
  ++m_Failures;
  // Doubles with each failure in a row up to the limit: with a first delay of 2 s and a limit of
  // 60 s the waits are 2, 4, 8, 16, 32, then 60. The cap of 30 keeps the power from growing
  // without bound.
  const double delay =
      std::min(m_Options.maxBackoff, m_Options.firstBackoff * std::pow(2.0, std::min(m_Failures - 1, 30)));
  m_NextAttempt = m_Now + delay;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", delay);
  Log::Info(what + "; next try in " + seconds + " s");
}

}  // namespace pim
