// The HTTP client and durable event queue of this build: libcurl and SQLite on the desktop. A build with
// other means (the browser) supplies these two functions instead, and nothing above changes.
#pragma once

#include <memory>
#include <string>

#include "platform/services/event_queue.h"
#include "platform/services/http_client.h"

namespace pim {

std::unique_ptr<HttpClient> MakeHttpClient();
// path names the queue's file; ":memory:" keeps it for this run only.
std::unique_ptr<EventQueue> OpenEventQueue(const std::string& path, int capacity);
inline constexpr const char* kInMemoryQueue = ":memory:";

}  // namespace pim
