// Requests through emscripten_fetch; each completion is handed to the dispatcher with everything it needs.
#include "platform/backend/web/browser_http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace pim {
namespace {

// Lives from Send to the fetch's end, which may come after the client is gone.
struct Transfer {
  // Owned here because the fetch is given pointers into its headers and body, not the strings
  // themselves.
  HttpRequest request;
  HttpClient::Completion done;
  MainThreadDispatcher* dispatcher = nullptr;
  // Shared with the client, so it can still be read after the client is destroyed.
  std::shared_ptr<bool> clientAlive;
  std::vector<const char*> headers;  // name, value, ..., null: pointers into request.headers
  double started = 0;
};

// Searches the raw header block line by line, ignoring case, and returns the first Retry-After
// value, or an empty string when there is none.
std::string RetryAfter(emscripten_fetch_t* fetch) {
  const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return {};
  // The extra byte holds the terminating null, where the view below ends.
  std::string all(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, all.data(), all.size());
  std::string_view rest(all.c_str());
  constexpr std::string_view kName = "retry-after:";
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.size() < kName.size()) continue;
    bool match = true;
    for (std::size_t i = 0; i < kName.size() && match; ++i)
      match = std::tolower(static_cast<unsigned char>(line[i])) == kName[i];
    if (!match) continue;
    // Lines are split at '\n' alone, so "Retry-After: 120\r" leaves " 120\r" here; the two trims
    // remove the space and the carriage return.
    line.remove_prefix(kName.size());
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    return std::string(line);
  }
  return {};
}

// Both callbacks end here. The outcome is worked out from the status, size and elapsed time, and
// the Transfer is freed whether or not the client still exists.
void Finished(emscripten_fetch_t* fetch, bool succeeded) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (*t->clientAlive) {
    HttpResponse r;
    const double elapsed = emscripten_get_now() - t->started;
    // A status of 0 or 65535 (-1 in an unsigned short) counts as no answer. Any other one is an
    // answer, so a 404 is Answered, not Failed.
    if (fetch->status != 0 && fetch->status != static_cast<unsigned short>(-1)) {
      r.status = fetch->status;
      r.retryAfter = RetryAfter(fetch);
      // An answer of exactly maxBodyBytes passes. A longer one keeps its status and retryAfter but
      // hands over no body.
      if (fetch->numBytes > t->request.maxBodyBytes) {
        r.outcome = HttpOutcome::TooLarge;
        r.error = "answer longer than " + std::to_string(t->request.maxBodyBytes) + " bytes";
      } else {
        r.outcome = HttpOutcome::Answered;
        if (fetch->data) r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      }
    } else if (t->request.totalTimeoutMs > 0 && elapsed + 1 >= t->request.totalTimeoutMs) {
      // The timeout is inferred from the clock, with 1 ms of slack: for a limit of 5000, a failure
      // after 4999.2 ms is a timeout, one after 4998 ms is Failed.
      r.outcome = HttpOutcome::TimedOut;
      r.error = "no answer within " + std::to_string(t->request.totalTimeoutMs) + " ms";
    } else {
      r.outcome = HttpOutcome::Failed;
      r.error = fetch->statusText[0] ? fetch->statusText : "the browser could not reach the server";
    }
    (void)succeeded;
    // The closure takes the callback and the response by move, so it needs nothing from the
    // Transfer deleted below.
    t->dispatcher->Post([done = std::move(t->done), r = std::move(r)]() mutable {
      if (done) done(std::move(r));
    });
  }
  emscripten_fetch_close(fetch);  // done: this frees the answer and makes no call back
  delete t;
}

void OnSuccess(emscripten_fetch_t* fetch) { Finished(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Finished(fetch, false); }

}  // namespace

BrowserHttpClient::BrowserHttpClient(MainThreadDispatcher& dispatcher) : m_Dispatcher(dispatcher) {}

// Fetches still running see this through their own reference to the flag; Finished then skips the
// dispatcher and just cleans up.
BrowserHttpClient::~BrowserHttpClient() { *m_Alive = false; }

void BrowserHttpClient::Send(HttpRequest request, Completion done) {
  const bool methodOk = request.method == "GET" || request.method == "POST";
  if (!IsHttpUrl(request.url) || !methodOk) {
    HttpResponse refused;
    refused.error = "refused request: " + request.method + " " + request.url;
    m_Dispatcher.Post([done = std::move(done), refused = std::move(refused)]() mutable {
      if (done) done(std::move(refused));
    });
    return;
  }
  auto* t = new Transfer;
  t->request = std::move(request);
  t->done = std::move(done);
  t->dispatcher = &m_Dispatcher;
  t->clientAlive = m_Alive;
  // Bound by reference to the strings in t->request, after the move; pointers into copies would
  // dangle once the loop step ended.
  for (const auto& [name, value] : t->request.headers) {
    t->headers.push_back(name.c_str());
    t->headers.push_back(value.c_str());
  }
  t->headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // strcpy checks no length; the method test above lets just "GET" and "POST" get this far.
  std::strcpy(attr.requestMethod, t->request.method.c_str());
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.userData = t;
  attr.timeoutMSecs = t->request.totalTimeoutMs > 0 ? static_cast<unsigned long>(t->request.totalTimeoutMs) : 0;
  attr.requestHeaders = t->headers.data();
  if (!t->request.body.empty()) {
    attr.requestData = t->request.body.data();
    attr.requestDataSize = t->request.body.size();
  }
  // Set before the fetch starts, since Finished measures from it and deletes t.
  t->started = emscripten_get_now();
  emscripten_fetch(&attr, t->request.url.c_str());
}

}  // namespace pim
