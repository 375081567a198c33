// The libcurl client against a real loopback server: answers, limits, timeouts and where completions run.
#include "platform/services/curl_http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/log.h"
#include "support/http_test_server.h"

namespace pim::test {
namespace {

class CurlHttpClientTest : public ::testing::Test {
 protected:
  CurlHttpClientTest() {
    auto& s = server.server();
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"a\":1}", "application/json"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(10 * 1024 * 1024, 'x'), "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      server.Stall(kNeverAnswered);
      res.set_content("late", "text/plain");
    });
    s.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
      res.status = 429;
      res.set_header("Retry-After", "120");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Test") + ":" + req.body, "text/plain");
    });
  }

  // Sends the request and pumps until its completion has filled the local optional. If none comes,
  // the expectation fails here and the caller gets a default response instead of reading an empty
  // optional.
  HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> got;
    client.Send(std::move(request), [&](HttpResponse r) { got = std::move(r); });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }

  // Every request is answered in time but the one to /slow, which the server never answers.
  HttpRequest Get(const std::string& path) {
    HttpRequest r;
    r.url = server.Url(path);
    r.connectTimeoutMs = kAnsweredTimeoutMs;
    r.totalTimeoutMs = path == "/slow" ? kTimingOutMs : kAnsweredTimeoutMs;
    return r;
  }

  HttpTestServer server;
  CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, EachKindOfAnswerComesBackAsItsOutcome) {
  struct Case {
    const char* path;
    HttpOutcome outcome;
    int status;
  };
  // A 404 is still Answered, because the server spoke; the outcome tells whether a whole response
  // came back, and the status tells what it said. Without a whole response the status stays 0.
  const Case cases[] = {
      {"/ok", HttpOutcome::Answered, 200},
      {"/missing", HttpOutcome::Answered, 404},
      {"/huge", HttpOutcome::TooLarge, 0},
      {"/slow", HttpOutcome::TimedOut, 0},
  };
  for (const Case& c : cases) {
    HttpResponse r = Fetch(Get(c.path));
    EXPECT_EQ(r.outcome, c.outcome) << c.path << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.path;
  }
  EXPECT_EQ(Fetch(Get("/ok")).body, "{\"a\":1}");
  EXPECT_TRUE(Fetch(Get("/huge")).body.empty());
}

TEST_F(CurlHttpClientTest, ThrottlingAnswerCarriesRetryAfter) {
  HttpResponse r = Fetch(Get("/busy"));
  EXPECT_EQ(r.status, 429);
  EXPECT_EQ(r.retryAfter, "120");
  // A complete response is not enough for Ok(): the 429 arrives with its status and header and
  // still does not count as a success.
  EXPECT_FALSE(r.Ok());
}

TEST_F(CurlHttpClientTest, PostSendsBodyAndHeaders) {
  // Get() supplies only the address and the time limit here; the method is replaced below.
  HttpRequest r = Get("/echo");
  r.method = "POST";
  r.body = "payload";
  r.headers = {{"X-Test", "yes"}};
  EXPECT_EQ(Fetch(r).body, "yes:payload");
}

// A collector that moved answers with a redirect; the events must reach the new place in a POST, or not be
// taken as delivered. The new place also answers a GET with 200, as a collector's landing page would.
TEST_F(CurlHttpClientTest, ARedirectedPostArrivesAsAPostWithItsBody) {
  std::mutex mutex;
  std::vector<std::string> arrived;  // method and body of each request at the new place
  auto& s = server.server();
  auto record = [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    arrived.push_back(req.method + " " + req.body);
    res.set_content("ok", "text/plain");
  };
  s.Post("/collect", record);
  s.Get("/collect", record);
  for (int code : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(code);
    const std::string from = "/moved-" + std::to_string(code);
    s.Post(from, [code, this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.Url("/collect"), code);
    });
    {
      std::lock_guard lock(mutex);
      arrived.clear();
    }
    HttpRequest r = Get(from);
    r.method = "POST";
    r.body = "batch-" + std::to_string(code);
    const HttpResponse answer = Fetch(r);
    EXPECT_TRUE(answer.Ok()) << answer.status << " " << answer.error;
    std::lock_guard lock(mutex);
    EXPECT_EQ(arrived, std::vector<std::string>{"POST batch-" + std::to_string(code)});
  }
}

TEST_F(CurlHttpClientTest, NobodyListeningAndBadAddressesFail) {
  // A socket bound to a port but never listening: the port is ours for the whole test, so nothing else can
  // take it, and every connection to it is refused.
  const int held = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(held, 0);
  // Zeroing the address leaves the port at 0, which makes bind pick a free one; getsockname then
  // writes the chosen port back into the same struct.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(getsockname(held, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  HttpRequest refused;
  // The port is held in network byte order. Without ntohs, port 8080 (0x1F90) would read as 36895
  // (0x901F) on a little-endian machine.
  refused.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  const HttpResponse r = Fetch(refused);
  // Closed only after the answer is in, since the port must stay taken for as long as the request
  // runs.
  close(held);
  EXPECT_EQ(r.outcome, HttpOutcome::Failed) << r.error;
  // Two schemes other than HTTP, no address at all, and a scheme without a host. Each must still
  // complete with an outcome, or Fetch would wait in vain.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "http://"}) {
    HttpRequest bad;
    bad.url = url;
    EXPECT_EQ(Fetch(bad).outcome, HttpOutcome::Failed) << url;
  }
}

TEST_F(CurlHttpClientTest, CompletionRunsOnlyWhenTheMainThreadDrains) {
  // A dispatcher of its own keeps other completions out of the count that Drain returns below. It
  // is declared before the client, so it is still there while the client shuts down.
  MainThreadDispatcher dispatcher;
  CurlHttpClient own(dispatcher);
  bool done = false;
  own.Send(Get("/ok"), [&](HttpResponse) { done = true; });
  // Once the worker has posted the completion, only a drain may run it.
  ASSERT_TRUE(WaitUntil([&] { return !dispatcher.Empty(); }));
  // A plain bool will do, because the completion runs inside Drain on this same thread and not on
  // the worker.
  EXPECT_FALSE(done);
  EXPECT_EQ(dispatcher.Drain(), 1);
  EXPECT_TRUE(done);
}

TEST(CurlHttpClientLibrary, WithoutTheLibraryEveryRequestFailsSayingWhyAndTheLogSaysItOnce) {
  HttpTestServer server;
  server.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  CaptureLogSink log;
  // The second argument names the library to load at run time; this name makes the load fail on
  // any machine without such a file.
  CurlHttpClient client(MainThreadDispatcher::Main(), "libcurl-that-is-not-installed.so.4");
  std::vector<HttpResponse> got;
  HttpRequest r;
  // The address is one the server really answers, so the failure can only come from the library.
  r.url = server.Url("/ok");
  client.Send(r, [&](HttpResponse a) { got.push_back(std::move(a)); });  // likely before the worker looked
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
  client.Send(r, [&](HttpResponse a) { got.push_back(std::move(a)); });  // surely after
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
  for (const HttpResponse& a : got) {
    EXPECT_EQ(a.outcome, HttpOutcome::Failed);
    EXPECT_NE(a.error.find("libcurl-that-is-not-installed.so.4"), std::string::npos) << a.error;
  }
  // Two requests failed, yet the log has one line: each caller learns the reason from its own
  // response.
  EXPECT_EQ(log.Count("HTTP requests unavailable"), 1);
}

TEST(CurlHttpClientShutdown, ClientGoingAwayWithRequestsInFlightCallsNothing) {
  std::atomic<bool> arrived{false};
  HttpTestServer server;
  server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    arrived = true;
    server.Stall(kNeverAnswered);
    res.set_content("late", "text/plain");
  });
  bool called = false;
  {
    CurlHttpClient client;
    HttpRequest r;
    r.url = server.Url("/slow");
    client.Send(r, [&](HttpResponse) { called = true; });
    ASSERT_TRUE(WaitUntil([&] { return arrived.load(); }));  // the request is in flight
  }
  MainThreadDispatcher::Main().Drain();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pim::test
