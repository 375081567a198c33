// The browser's HTTP client: the page's own requests (emscripten_fetch), answered on the main thread.
#pragma once

#include <memory>

#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/http_client.h"

namespace pim {

// The browser has no separate connect timeout: the total one covers both. Requests to other origins
// need the server's CORS consent, as for any page.
class BrowserHttpClient : public HttpClient {
 public:
  explicit BrowserHttpClient(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main());
  // Requests in flight finish on their own, unheard: emscripten cannot stop one safely.
  ~BrowserHttpClient() override;
  BrowserHttpClient(const BrowserHttpClient&) = delete;
  BrowserHttpClient& operator=(const BrowserHttpClient&) = delete;

  void Send(HttpRequest request, Completion done) override;

 private:
  MainThreadDispatcher& m_Dispatcher;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace pim
