// The browser's HTTP client: the page's own fetch(), answered on the main thread.
#pragma once

#include <memory>

#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/http_client.h"

namespace pim {

// The browser has no separate connect timeout: the total one covers both. Requests to other origins
// need the server's CORS consent, as for any page. A GET follows redirects; a POST follows none and a
// redirect fails it, since a browser resends most redirected POSTs as a GET without the body, whose 200
// would pass for the body's delivery (and it does not say which redirect it was, nor where it led).
class BrowserHttpClient : public HttpClient {
 public:
  explicit BrowserHttpClient(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main());
  // Requests in flight finish on their own, unheard.
  ~BrowserHttpClient() override;
  BrowserHttpClient(const BrowserHttpClient&) = delete;
  BrowserHttpClient& operator=(const BrowserHttpClient&) = delete;

  void Send(HttpRequest request, Completion done) override;

 private:
  MainThreadDispatcher& m_Dispatcher;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace pim
