// The desktop HTTP client: libcurl's multi interface on one worker thread, which loads the library first.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/http_client.h"

namespace pim {

struct CurlApi;

class CurlHttpClient : public HttpClient {
 public:
  // libcurl's name for the ABI its headers describe, unchanged since 2006.
  static constexpr const char* kLibrary = "libcurl.so.4";

  // A library that can't be loaded is logged once; every request then completes as Failed, saying why.
  explicit CurlHttpClient(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main(),
                          std::string library = kLibrary);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // A request that is not http(s) completes at once (on the next drain) as Failed.
  void Send(HttpRequest request, Completion done) override;

  struct Transfer;

 private:
  void Run();
  void Serve(void* multi);
  void Finish(Transfer& t, int curlCode);
  void Refuse(Completion done, std::string why);

  MainThreadDispatcher& m_Dispatcher;
  std::string m_Library;
  const CurlApi* m_Curl = nullptr;    // set by the worker before it publishes m_Multi
  std::atomic<void*> m_Multi{nullptr};  // CURLM*, kept out of the header
  std::mutex m_Mutex;
  std::deque<std::unique_ptr<Transfer>> m_Incoming;
  std::string m_Unavailable;  // why the library could not be had; guarded by m_Mutex
  std::atomic<bool> m_Stop{false};
  std::thread m_Worker;
};

}  // namespace pim
