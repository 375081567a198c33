// The desktop HTTP client: libcurl's multi interface on one worker thread.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/http_client.h"

namespace pim {

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main());
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // A request that is not http(s) completes at once (on the next drain) as Failed.
  void Send(HttpRequest request, Completion done) override;

  struct Transfer;

 private:
  void Run();
  void Finish(Transfer& t, int curlCode);

  MainThreadDispatcher& m_Dispatcher;
  void* m_Multi = nullptr;  // CURLM*, kept out of the header
  std::mutex m_Mutex;
  std::deque<std::unique_ptr<Transfer>> m_Incoming;
  std::atomic<bool> m_Stop{false};
  std::thread m_Worker;
};

}  // namespace pim
