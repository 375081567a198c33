// libcurl on a worker thread, SQLite written by another.
#include "platform/services/curl_http_client.h"
#include "platform/services/service_backends.h"
#include "platform/services/sqlite_event_queue.h"

namespace pim {

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<CurlHttpClient>(); }

std::unique_ptr<EventQueue> OpenEventQueue(const std::string& path, int capacity) {
  return std::make_unique<SqliteEventQueue>(path, capacity);
}

}  // namespace pim
