// A remote configuration service over HTTP: registered defaults, one JSON object of values fetched from a
// configured address, taking effect when activated.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/http_client.h"

namespace pim {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid };
const char* ToString(DependencyStatus status);

// One value as the service holds it. Only whole JSON numbers that fit 64 bits read as integers.
struct ConfigValue {
  enum class Source { Static, Default, Remote };  // Static: nobody defined the key
  enum class Kind { None, Integer, Float, String, Bool, Other };
  Source source = Source::Static;
  Kind kind = Kind::None;
  std::int64_t integer = 0;
  std::string text;  // the value as JSON text, shortened for logging

  std::optional<std::int64_t> AsInt64() const {
    if (kind == Kind::Integer) return integer;
    return std::nullopt;
  }
};

struct FetchTask {
  enum class Status { Completed, Faulted, Canceled };
  Status status = Status::Faulted;
};

struct LastFetchInfo {
  enum class Status { NoFetchYet, Success, Failure, Pending };
  enum class FailureReason { None, Error, Throttled };
  Status status = Status::NoFetchYet;
  FailureReason reason = FailureReason::None;
  std::time_t fetchTime = 0;         // when the last successful fetch arrived
  std::time_t throttledEndTime = 0;  // when a throttled service accepts fetches again
  std::string detail;                // what went wrong, for the log
};

class RemoteConfigService {
 public:
  using Clock = std::function<std::time_t()>;
  static constexpr std::time_t kDefaultThrottleSeconds = 60;
  static constexpr std::time_t kMaxThrottleSeconds = 24 * 60 * 60;
  static constexpr int kMaxNesting = 32;

  // http may be null and url empty: the dependency check then reports the service unavailable.
  RemoteConfigService(HttpClient* http, std::string url, Clock clock = {});

  // Completes on the main thread during a later frame.
  void CheckDependencies(std::function<void(DependencyStatus)> done);

  void SetDefaults(std::map<std::string, std::int64_t> defaults);
  // How long a fetch may take to connect and in all.
  void SetTimeouts(int connectMs, int totalMs) {
    m_ConnectTimeoutMs = connectMs;
    m_TotalTimeoutMs = totalMs;
  }
  // Developer mode ignores a throttle window the server asked for.
  void SetDeveloperMode(bool on) { m_DeveloperMode = on; }

  // Fetches from the server unless a successful fetch is younger than cacheSeconds; the task completes
  // on the main thread during a later frame, after info() has been updated.
  void Fetch(std::time_t cacheSeconds, std::function<void(FetchTask)> done);
  const LastFetchInfo& info() const { return m_Info; }
  // Makes the last fetched values current; false when there was nothing new to activate.
  bool ActivateFetched();

  // The activated value, else the registered default, else a Static value of kind None.
  ConfigValue GetValue(const std::string& key) const;

  // Reads a body: a JSON object of at most kMaxNesting levels, or nothing. Exposed for tests and fuzzing.
  static std::optional<std::map<std::string, ConfigValue>> ParseValues(const std::string& body,
                                                                       std::string& error);

 private:
  void Completed(const HttpResponse& response, const std::function<void(FetchTask)>& done);
  std::time_t Now() const { return m_Clock ? m_Clock() : std::time(nullptr); }

  HttpClient* m_Http;
  std::string m_Url;
  Clock m_Clock;
  bool m_DeveloperMode = false;
  int m_ConnectTimeoutMs = 5000, m_TotalTimeoutMs = 10000;
  bool m_InFlight = false;
  bool m_HasFetched = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // completions check it: the service may go first
  std::map<std::string, ConfigValue> m_Defaults, m_Active, m_Fetched;
  LastFetchInfo m_Info;
};

// "2026-12-17T10:00:00Z".
std::string FormatUtc(std::time_t t);

}  // namespace pim
