// A loopback server that answers GET /config with whatever the test last told it to, for the remote
// configuration tests: a status, a body, a Retry-After header and a stall before answering.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "support/http_test_server.h"

namespace pim::test {

struct ConfigAnswer {
  int status = 200;
  std::string body = "{}";
  std::string retryAfter;  // sent when not empty
  std::chrono::milliseconds stall{0};
};

class ConfigTestServer {
 public:
  ConfigTestServer() {
    // Each request answers from a copy: a client that gave up must not race the next case's setup.
    m_Server.server().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ConfigAnswer a;
      {
        std::lock_guard<std::mutex> lock(m_Mutex);
        a = m_Answer;
      }
      if (a.stall.count() > 0) m_Server.Stall(a.stall);
      res.status = a.status;
      if (!a.retryAfter.empty()) res.set_header("Retry-After", a.retryAfter);
      res.set_content(a.body, "application/json");
    });
  }

  void Serve(ConfigAnswer answer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answer = std::move(answer);
  }
  void Serve(std::string body) { Serve(ConfigAnswer{200, std::move(body), "", {}}); }
  std::string Url() const { return m_Server.Url("/config"); }

 private:
  // The server goes first: its threads may be reading the answer until they stop.
  std::mutex m_Mutex;
  ConfigAnswer m_Answer;
  HttpTestServer m_Server;
};

}  // namespace pim::test
