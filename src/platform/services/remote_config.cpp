// Fetching, reading and activating remote values; every completion runs on the main thread.
#include "platform/services/remote_config.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <cstring>

#include "platform/io/main_thread_dispatcher.h"

namespace pim {
namespace {

// Remote values pass through three maps: m_Defaults from SetDefaults, m_Fetched from the last good
// answer, and m_Active, which GetValue consults before the defaults. Fetch either settles a
// request at once from the state in m_Info or sends it, and Completed turns the answer into a
// status and, on success, new m_Fetched values. Nothing fetched is visible until ActivateFetched
// copies it over. A failed fetch leaves the fetched and active values as they were.
constexpr std::size_t kMaxLoggedText = 40;

// Deepest bracket nesting outside strings; the parser is not asked to build anything deeper.
int NestingDepth(const std::string& body) {
  // Counts without recursion, before any parsing. {"a":[1]} gives 2, while the bracket in
  // {"a":"["} is inside a string and leaves it at 1. An escaped quote does not end the string.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : body) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
    else if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

ConfigValue FromJson(const nlohmann::json& v, ConfigValue::Source source) {
  ConfigValue out;
  out.source = source;
  out.text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The text is for logs: a dump of 50 bytes becomes its first 40 and three dots. The value itself
  // is not shortened.
  if (out.text.size() > kMaxLoggedText) out.text = out.text.substr(0, kMaxLoggedText) + "...";
  // The library calls unsigned numbers integers too, so they are kept out of this branch and
  // range-checked in the next. Parsed numbers without a minus sign are unsigned, while the
  // defaults arrive as signed.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    out.kind = ConfigValue::Kind::Integer;
    out.integer = v.get<std::int64_t>();
  } else if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    // 9223372036854775807 is still an Integer; one more becomes a Float with no integer stored.
    if (u <= static_cast<std::uint64_t>(INT64_MAX)) {
      out.kind = ConfigValue::Kind::Integer;
      out.integer = static_cast<std::int64_t>(u);
    } else {
      out.kind = ConfigValue::Kind::Float;  // too big for 64 bits: not an integer we can use
    }
  } else if (v.is_number_float()) {
    out.kind = ConfigValue::Kind::Float;
  } else if (v.is_string()) {
    out.kind = ConfigValue::Kind::String;
  } else if (v.is_boolean()) {
    out.kind = ConfigValue::Kind::Bool;
  } else {
    out.kind = ConfigValue::Kind::Other;
  }
  return out;
}

// Retry-After is either whole seconds or an HTTP date.
std::optional<std::time_t> RetryAfterSeconds(const std::string& header, std::time_t now) {
  if (header.empty()) return std::nullopt;
  bool digits = true;
  for (char c : header) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (digits) {
    // Nine digits at most reach stol, which therefore can't overflow. A longer number counts as
    // the longest wait allowed.
    if (header.size() > 9) return RemoteConfigService::kMaxThrottleSeconds;
    return static_cast<std::time_t>(std::stol(header));
  }
  std::tm tm{};
  const char* end = strptime(header.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
  // The entire header must match: text left over after GMT makes it unreadable, and the caller
  // then uses its default wait.
  if (!end || *end) return std::nullopt;
  // timegm reads the fields as UTC, where mktime would apply the local time zone.
  const std::time_t at = timegm(&tm);
  // A date already past means no wait rather than a negative one.
  return at > now ? at - now : 0;
}

}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
  }
  return "Unknown";
}

std::string FormatUtc(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

RemoteConfigService::RemoteConfigService(HttpClient* http, std::string url, Clock clock)
    : m_Http(http), m_Url(std::move(url)), m_Clock(std::move(clock)) {}

void RemoteConfigService::CheckDependencies(std::function<void(DependencyStatus)> done) {
  DependencyStatus status = DependencyStatus::Available;
  if (!m_Http || m_Url.empty()) status = DependencyStatus::UnavailableMissing;
  else if (!IsHttpUrl(m_Url)) status = DependencyStatus::UnavailableInvalid;
  // The answer is posted even though it is already known, so the callback does not run inside this
  // call.
  MainThreadDispatcher::Main().Post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void RemoteConfigService::SetDefaults(std::map<std::string, std::int64_t> defaults) {
  m_Defaults.clear();
  for (const auto& [key, value] : defaults) m_Defaults[key] = FromJson(value, ConfigValue::Source::Default);
}

void RemoteConfigService::Fetch(std::time_t cacheSeconds, std::function<void(FetchTask)> done) {
  // Used for outcomes known without a request, so that callers get those later too, as with a real
  // answer.
  auto finishLater = [done](FetchTask::Status status) {
    MainThreadDispatcher::Main().Post([done, status] {
      if (done) done(FetchTask{status});
    });
  };
  const std::time_t now = Now();
  // This test comes first and leaves m_Info alone, so the running fetch still shows as Pending.
  if (m_InFlight) {
    // The first fetch still runs; this one fails and the report says so.
    finishLater(FetchTask::Status::Faulted);
    return;
  }
  // With a fetch at 1000 and cacheSeconds of 600, a call at 1599 is served from the cache and one
  // at 1600 is not. Zero skips the cache.
  if (cacheSeconds > 0 && m_HasFetched && now - m_Info.fetchTime < cacheSeconds) {
    m_Info.status = LastFetchInfo::Status::Success;
    m_Info.reason = LastFetchInfo::FailureReason::None;
    finishLater(FetchTask::Status::Completed);
    return;
  }
  // The reason stays Throttled after this refusal, so later calls are held back too until the end
  // time. Developer mode goes past the wait.
  if (!m_DeveloperMode && m_Info.reason == LastFetchInfo::FailureReason::Throttled && now < m_Info.throttledEndTime) {
    m_Info.status = LastFetchInfo::Status::Failure;
    finishLater(FetchTask::Status::Faulted);
    return;
  }
  if (!m_Http || !IsHttpUrl(m_Url)) {
    m_Info.status = LastFetchInfo::Status::Failure;
    m_Info.reason = LastFetchInfo::FailureReason::Error;
    m_Info.detail = "no remote-config address";
    finishLater(FetchTask::Status::Faulted);
    return;
  }
  m_InFlight = true;
  m_Info.status = LastFetchInfo::Status::Pending;
  m_Info.reason = LastFetchInfo::FailureReason::None;
  HttpRequest request;
  request.url = m_Url;
  request.headers = {{"Accept", "application/json"}, {"Cache-Control", "no-cache"}};
  request.connectTimeoutMs = m_ConnectTimeoutMs;
  request.totalTimeoutMs = m_TotalTimeoutMs;
  // The service may be destroyed before the answer comes. The callback holds a bare this, so it
  // must check the weak pointer before touching any member.
  std::weak_ptr<bool> alive = m_Alive;
  m_Http->Send(std::move(request), [this, alive, done](HttpResponse response) {
    if (alive.expired()) return;
    Completed(response, done);
  });
}

void RemoteConfigService::Completed(const HttpResponse& response, const std::function<void(FetchTask)>& done) {
  // Cleared before done is called, so the callback may start another fetch.
  m_InFlight = false;
  const std::time_t now = Now();
  FetchTask task;
  m_Info.detail.clear();
  auto fail = [&](LastFetchInfo::FailureReason reason, std::string detail, FetchTask::Status status) {
    m_Info.status = LastFetchInfo::Status::Failure;
    m_Info.reason = reason;
    m_Info.detail = std::move(detail);
    task.status = status;
  };
  // A timeout is the one failure reported as Canceled; the others are Faulted.
  if (response.outcome == HttpOutcome::TimedOut) {
    fail(LastFetchInfo::FailureReason::Error, response.error, FetchTask::Status::Canceled);
  } else if (response.outcome != HttpOutcome::Answered) {
    fail(LastFetchInfo::FailureReason::Error, std::string(ToString(response.outcome)) + ": " + response.error,
         FetchTask::Status::Faulted);
  } else if (response.status == 429) {
    // A missing or unreadable header gives the default wait, and a server's longer demand is cut
    // to the maximum. With now at 1000 and a header of "120", the end time is 1120, provided the
    // maximum allows it.
    const std::time_t wait =
        std::min(RetryAfterSeconds(response.retryAfter, now).value_or(kDefaultThrottleSeconds), kMaxThrottleSeconds);
    m_Info.throttledEndTime = now + wait;
    fail(LastFetchInfo::FailureReason::Throttled, "HTTP 429", FetchTask::Status::Faulted);
  } else if (!response.Ok()) {
    fail(LastFetchInfo::FailureReason::Error, "HTTP " + std::to_string(response.status), FetchTask::Status::Faulted);
  } else {
    std::string error;
    auto values = ParseValues(response.body, error);
    if (!values) {
      fail(LastFetchInfo::FailureReason::Error, error, FetchTask::Status::Faulted);
    } else {
      // Replaced as a whole, so a key the new answer lacks does not survive from the previous one.
      m_Fetched = std::move(*values);
      m_HasFetched = true;
      m_Info.status = LastFetchInfo::Status::Success;
      m_Info.reason = LastFetchInfo::FailureReason::None;
      m_Info.fetchTime = now;
      task.status = FetchTask::Status::Completed;
    }
  }
  // Called last, when m_Info and the fetched values are settled, so the callback can read them or
  // activate at once.
  if (done) done(task);
}

bool RemoteConfigService::ActivateFetched() {
  // False only while no fetch has ever succeeded. Activating the same values twice returns true
  // both times, since m_Fetched is copied and not moved.
  if (!m_HasFetched) return false;
  m_Active = m_Fetched;
  return true;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  // A remote value hides the default whatever its kind; a key found in neither map gives a
  // default-constructed value.
  if (auto it = m_Active.find(key); it != m_Active.end()) return it->second;
  if (auto it = m_Defaults.find(key); it != m_Defaults.end()) return it->second;
  return {};
}

std::optional<std::map<std::string, ConfigValue>> RemoteConfigService::ParseValues(const std::string& body,
                                                                                   std::string& error) {
  // Checked before parsing, so an answer that is too deep is turned away without building a
  // document from it.
  if (NestingDepth(body) > kMaxNesting) {
    error = "answer nested deeper than " + std::to_string(kMaxNesting) + " levels";
    return std::nullopt;
  }
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    error = "answer is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "answer is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, ConfigValue> values;
  // Only the top level is split into keys. A nested object or array becomes a single value of kind
  // Other.
  for (const auto& [key, value] : doc.items()) values[key] = FromJson(value, ConfigValue::Source::Remote);
  return values;
}

}  // namespace pim
