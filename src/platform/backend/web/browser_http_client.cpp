// Requests through the page's fetch(); each completion is handed to the dispatcher with everything it needs.
#include "platform/backend/web/browser_http_client.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace pim {
namespace {

// Lives from Send to the fetch's end, which may come after the client is gone.
struct Transfer {
  HttpClient::Completion done;
  MainThreadDispatcher* dispatcher = nullptr;
  std::shared_ptr<bool> clientAlive;
  std::size_t maxBodyBytes = 0;
  int totalTimeoutMs = 0;
};

// How a fetch ended, as the page tells it.
enum Ending : int { kAnswered = 0, kTimedOut = 1, kFailed = 2, kRedirected = 3, kTooLarge = 4 };

// Headers come as "name\nvalue\n..." (neither holds a newline). The answer goes back through
// pimlaro_http_done, once, with its body and note (Retry-After) copied into memory the game then owns.
// A POST's redirect comes back opaque ("manual"): not followed, and not taken as an answer.
EM_JS(void, pim_fetch, (void* transfer, const char* method, const char* url, const char* headers,
                        const char* body, int bodySize, int timeoutMs, int maxBytes), {
  var settled = false;
  var timedOut = false;
  var timer = 0;
  function done(ending, status, bytes, note) {
    if (settled) return;
    settled = true;
    clearTimeout(timer);
    var data = 0;
    var size = bytes ? bytes.length : 0;
    if (size > 0) {
      data = _malloc(size);
      HEAPU8.set(bytes, data);
    }
    var text = 0;
    if (note) {
      var n = lengthBytesUTF8(note) + 1;
      text = _malloc(n);
      stringToUTF8(note, text, n);
    }
    _pimlaro_http_done(transfer, ending, status, data, size, text);
  }
  try {
    var verb = UTF8ToString(method);
    var init = {method: verb, headers: {}, redirect: verb === "POST" ? "manual" : "follow"};
    var lines = UTF8ToString(headers).split("\n");
    for (var i = 0; i + 1 < lines.length; i += 2) init.headers[lines[i]] = lines[i + 1];
    if (bodySize > 0) init.body = HEAPU8.slice(body, body + bodySize);
    var controller = new AbortController();
    init.signal = controller.signal;
    if (timeoutMs > 0) timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), init).then(function(response) {
      if (response.type === "opaqueredirect") return done(3, 0, null, "");
      var retryAfter = response.headers.get("Retry-After") || "";
      return response.arrayBuffer().then(function(buffer) {
        if (buffer.byteLength > maxBytes) return done(4, response.status, null, "");
        done(0, response.status, new Uint8Array(buffer), retryAfter);
      });
    }).catch(function() { done(timedOut ? 1 : 2, 0, null, ""); });
  } catch (e) {
    done(2, 0, null, "");
  }
});

}  // namespace
}  // namespace pim

extern "C" EMSCRIPTEN_KEEPALIVE void pimlaro_http_done(void* transfer, int ending, int status, char* body,
                                                       int bodySize, char* note) {
  using namespace pim;
  auto* t = static_cast<Transfer*>(transfer);
  HttpResponse r;
  switch (ending) {
    case kAnswered:
      r.outcome = HttpOutcome::Answered;
      r.status = status;
      if (body) r.body.assign(body, static_cast<std::size_t>(bodySize));
      if (note) r.retryAfter = note;
      break;
    case kTooLarge:
      r.outcome = HttpOutcome::TooLarge;
      r.status = status;
      r.error = "answer longer than " + std::to_string(t->maxBodyBytes) + " bytes";
      break;
    case kTimedOut:
      r.outcome = HttpOutcome::TimedOut;
      r.error = "no answer within " + std::to_string(t->totalTimeoutMs) + " ms";
      break;
    case kRedirected:
      r.error = "answered with a redirect, which a POST does not follow in the browser; give the address it leads to";
      break;
    default:
      r.error = "the browser could not reach the server";
      break;
  }
  std::free(body);
  std::free(note);
  if (*t->clientAlive) {
    t->dispatcher->Post([done = std::move(t->done), r = std::move(r)]() mutable {
      if (done) done(std::move(r));
    });
  }
  delete t;
}

namespace pim {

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
  std::string headers;
  for (const auto& [name, value] : request.headers) headers += name + "\n" + value + "\n";
  auto* t = new Transfer{std::move(done), &m_Dispatcher, m_Alive, request.maxBodyBytes, request.totalTimeoutMs};
  // The page copies what it needs before this returns; the transfer is the page's until it hands it back.
  pim_fetch(t, request.method.c_str(), request.url.c_str(), headers.c_str(), request.body.data(),
            static_cast<int>(std::min<std::size_t>(request.body.size(), INT_MAX)),
            std::max(0, request.totalTimeoutMs),
            static_cast<int>(std::min<std::size_t>(request.maxBodyBytes, INT_MAX)));
}

}  // namespace pim
