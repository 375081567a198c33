// In the browser the outside services use the page's requests and its localStorage.
#include "platform/backend/web/browser_http_client.h"
#include "platform/backend/web/browser_local_storage.h"
#include "platform/services/service_backends.h"
#include "platform/services/text_event_queue.h"

namespace pim {

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<BrowserHttpClient>(); }

// The queue's file name means nothing here: every queue but the in-memory one lives in localStorage.
std::unique_ptr<EventQueue> OpenEventQueue(const std::string& path, int capacity) {
  if (path == kInMemoryQueue) return std::make_unique<TextEventQueue>(nullptr, capacity);
  return std::make_unique<TextEventQueue>(std::make_unique<BrowserLocalStorage>(), capacity);
}

}  // namespace pim
