// Asynchronous HTTP requests: the game asks, the answer comes back later on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pim {

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;             // http or https only
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int connectTimeoutMs = 5000;
  int totalTimeoutMs = 10000;
  std::size_t maxBodyBytes = 64 * 1024;  // a longer answer is cut off and reported as TooLarge
};

enum class HttpOutcome {
  Answered,   // the server answered; look at status
  TimedOut,   // no complete answer within the timeouts
  TooLarge,   // the body passed maxBodyBytes
  Failed,     // no answer at all: no network, refused, bad address, TLS trouble
};

const char* ToString(HttpOutcome outcome);

struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::Failed;
  int status = 0;          // HTTP status when answered
  std::string body;
  std::string retryAfter;  // the Retry-After header, when present
  std::string error;       // what went wrong, for the log

  bool Ok() const { return outcome == HttpOutcome::Answered && status >= 200 && status < 300; }
};

// Implementations run requests elsewhere (a worker thread, the browser) and hand every completion to the
// main thread's dispatcher, so the callback runs on the main thread during a later frame, never inside Send.
// A client destroyed with requests in flight drops them: their callbacks never run.
class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;
  virtual ~HttpClient() = default;
  virtual void Send(HttpRequest request, Completion done) = 0;
};

// http:// or https:// followed by a host; the only addresses the game sends requests to.
bool IsHttpUrl(const std::string& url);

}  // namespace pim
