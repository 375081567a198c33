// Transfers run on the worker; each completion is posted to the main thread with everything it needs.
#include "platform/services/curl_http_client.h"

#include "platform/base/log.h"
#include "platform/services/curl_api.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string_view>

namespace pim {

// Carries HTTP requests through libcurl on one worker thread. A request travels as a heap-held
// Transfer: Send queues it under m_Mutex and wakes the worker, Serve configures it and keeps it in
// a map by easy handle, OnBody and OnHeader fill its response, and Finish posts the result.
// libcurl holds raw pointers into the Transfer, so it must stay at one address until its handle
// has left the multi handle. Run loads the library before serving; if that fails, waiting and
// later requests are refused. While the worker runs, other threads may call only multi_wakeup.
struct CurlHttpClient::Transfer {
  HttpRequest request;
  Completion done;
  const CurlApi* curl = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first, as it still refers to the header list. Before Configure both
    // pointers are null, so the null curl table isn't touched.
    if (easy) curl->easy_cleanup(easy);
    if (headers) curl->slist_free_all(headers);
  }
};

namespace {

using Transfer = CurlHttpClient::Transfer;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending: with 65536 allowed, 60000 held and 6000 arriving, the sum of 66000
  // stops the transfer, while exactly 65536 passes. Returning less than n makes curl end with a
  // write error, which Finish tells apart by tooLarge.
  if (t->response.body.size() + n > t->request.maxBodyBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, n);
  return n;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  // A redirect starts a new header block; only the last answer's headers count.
  if (StartsWithNoCase(line, "HTTP/")) t->response.retryAfter.clear();
  constexpr std::string_view kRetryAfter = "retry-after:";
  // The line still has its line ending, which Trim cuts along with the leading space: a value sent
  // as " 120" plus CRLF is stored as "120".
  if (StartsWithNoCase(line, kRetryAfter)) t->response.retryAfter = std::string(Trim(line.substr(kRetryAfter.size())));
  return n;
}

// On false, whatever was already made stays in t for its destructor to free.
bool Configure(const CurlApi& curl, Transfer& t) {
  t.curl = &curl;
  t.easy = curl.easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  curl.easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
  // Keeps curl from using signals for timeouts, which don't mix with several threads.
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // curl reads 0 as its own default here and as no limit at all for the total below, so both are
  // held to at least 1 ms.
  curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, r.connectTimeoutMs)));
  curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, r.totalTimeoutMs)));
  curl.easy_setopt(e, CURLOPT_USERAGENT, "pimlaro");
  curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl.easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl.easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (r.method == "POST") {
    curl.easy_setopt(e, CURLOPT_POST, 1L);
    // By default a 301, 302 or 303 turns the POST into a GET without its body, whose 200 would then pass
    // for the body's delivery.
    curl.easy_setopt(e, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    // With the size given, the body may contain zero bytes; curl would otherwise measure it as a C
    // string. It isn't copied by the next call, so it must stay in t.request.
    curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl.easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  }
  for (const auto& [name, value] : r.headers) {
    const std::string line = name + ": " + value;
    // A failed append returns null and leaves the old list intact, so t.headers is overwritten
    // only on success and the list can still be freed.
    curl_slist* grown = curl.slist_append(t.headers, line.c_str());
    if (!grown) return false;
    t.headers = grown;
  }
  // curl would otherwise wait for a 100-continue on larger posts.
  if (r.method == "POST") {
    curl_slist* grown = curl.slist_append(t.headers, "Expect:");
    if (!grown) return false;
    t.headers = grown;
  }
  if (t.headers) curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  return true;
}

}  // namespace

CurlHttpClient::CurlHttpClient(MainThreadDispatcher& dispatcher, std::string library)
    : m_Dispatcher(dispatcher), m_Library(std::move(library)) {
  // Started in the body, once the members Run uses are initialised. The library loads on this
  // thread, so the constructor doesn't wait for it.
  m_Worker = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  // Set before m_Multi is read: a worker that publishes its handle later finds the flag and leaves
  // Serve at once. For that case the handle is read again after the join, when no other thread
  // uses it and it can be cleaned up.
  m_Stop = true;
  if (void* multi = m_Multi.load()) m_Curl->multi_wakeup(multi);
  if (m_Worker.joinable()) m_Worker.join();
  if (void* multi = m_Multi.load()) m_Curl->multi_cleanup(multi);
}

void CurlHttpClient::Refuse(Completion done, std::string why) {
  // A new response is already Failed with status 0. Posting it keeps the callback from running
  // inside Send.
  HttpResponse refused;
  refused.error = std::move(why);
  m_Dispatcher.Post([done = std::move(done), refused = std::move(refused)]() { done(refused); });
}

void CurlHttpClient::Send(HttpRequest request, Completion done) {
  if (!IsHttpUrl(request.url) || (request.method != "GET" && request.method != "POST")) {
    Refuse(std::move(done), "refused request: " + request.method + " " + request.url);
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  std::string unavailable;
  {
    // Checking and queuing under one lock pairs with Run, which sets m_Unavailable and empties the
    // queue under the same lock: a request is either swept up there or refused here, not stranded.
    std::lock_guard<std::mutex> lock(m_Mutex);
    unavailable = m_Unavailable;
    if (unavailable.empty()) m_Incoming.push_back(std::move(t));
  }
  if (!unavailable.empty()) {
    Refuse(std::move(t->done), unavailable);
    return;
  }
  // Before the worker has its multi handle, it finds the request queued when it starts serving.
  if (void* multi = m_Multi.load()) m_Curl->multi_wakeup(multi);
}

void CurlHttpClient::Finish(Transfer& t, int curlCode) {
  HttpResponse& r = t.response;
  // CURLE_OK means an answer came, whatever its status: a 404 is Answered too, and Ok() tells them
  // apart.
  if (curlCode == CURLE_OK) {
    long status = 0;
    m_Curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.outcome = HttpOutcome::Answered;
    r.status = static_cast<int>(status);
  } else {
    // tooLarge is tested first, because curl reports that abort as a plain write error.
    r.outcome = t.tooLarge                                  ? HttpOutcome::TooLarge
                : curlCode == CURLE_OPERATION_TIMEDOUT      ? HttpOutcome::TimedOut
                                                            : HttpOutcome::Failed;
    r.error = t.error[0] ? t.error : m_Curl->easy_strerror(static_cast<CURLcode>(curlCode));
    if (t.tooLarge) r.error = "answer longer than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    r.body.clear();
  }
  m_Dispatcher.Post([done = std::move(t.done), response = std::move(r)]() { done(response); });
}

void CurlHttpClient::Run() {
  std::string why;
  const CurlApi* curl = CurlApi::Load(m_Library, why);
  CURLM* multi = curl ? curl->multi_init() : nullptr;
  if (curl && !multi) why = "no multi handle";
  if (!multi) {
    Log::Error("HTTP requests unavailable (" + why + "): remote settings and analytics stay offline");
    std::deque<std::unique_ptr<Transfer>> waiting;
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Unavailable = "HTTP unavailable: " + why;
      waiting.swap(m_Incoming);
    }
    for (auto& t : waiting) Refuse(std::move(t->done), m_Unavailable);
    return;
  }
  m_Curl = curl;
  m_Multi.store(multi);
  Serve(multi);
}

void CurlHttpClient::Serve(void* handle) {
  const CurlApi& curl = *m_Curl;
  auto* multi = static_cast<CURLM*>(handle);
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  while (!m_Stop) {
    std::deque<std::unique_ptr<Transfer>> incoming;
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      // Swapped out so that Send doesn't wait for the lock while transfers are configured.
      incoming.swap(m_Incoming);
    }
    for (auto& t : incoming) {
      if (!Configure(curl, *t) || curl.multi_add_handle(multi, t->easy) != CURLM_OK) {
        Finish(*t, CURLE_FAILED_INIT);
        continue;
      }
      CURL* easy = t->easy;
      running.emplace(easy, std::move(t));
    }
    int active = 0;
    curl.multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = running.find(msg->easy_handle);
      if (it == running.end()) continue;
      // Copied first, as removing the handle invalidates msg. Finish still queries the easy
      // handle, so the Transfer that owns it is erased last.
      const int code = msg->data.result;
      curl.multi_remove_handle(multi, msg->easy_handle);
      Finish(*it->second, code);
      running.erase(it);
    }
    // Sleeps until there is socket activity, a curl timer is due, a second passes or multi_wakeup
    // is called. A wakeup sent before the poll begins ends it too, so a request queued since the
    // swap isn't left waiting.
    curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Stopping drops what is still running without Finish, so those callbacks don't run. Handles
  // must leave the multi handle before the map destroys them.
  for (auto& [easy, t] : running) curl.multi_remove_handle(multi, easy);
}

}  // namespace pim
