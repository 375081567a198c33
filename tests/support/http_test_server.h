// A real HTTP server on 127.0.0.1 at a free port, for the service tests, and a way to wait for answers.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "support/waits.h"

namespace pim::test {

class HttpTestServer {
 public:
  HttpTestServer() {
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HttpTestServer() {
    m_Stopping = true;
    m_Server.stop();
    if (m_Thread.joinable()) m_Thread.join();
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  httplib::Server& server() { return m_Server; }
  int port() const { return m_Port; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

  // Holds an answer back (kNeverAnswered: for good) without keeping the server from stopping.
  void Stall(std::chrono::milliseconds total) const {
    const auto until = std::chrono::steady_clock::now() + total;
    while (!m_Stopping && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  httplib::Server m_Server;
  int m_Port = 0;
  std::atomic<bool> m_Stopping{false};
  std::thread m_Thread;
};

}  // namespace pim::test
