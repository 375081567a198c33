// The libcurl client against a real loopback server: answers, limits, timeouts and where completions run.
#include "platform/services/curl_http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "platform/io/log.h"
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
      server.Stall(std::chrono::milliseconds(3000));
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

  HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> got;
    client.Send(std::move(request), [&](HttpResponse r) { got = std::move(r); });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }

  HttpRequest Get(const std::string& path) {
    HttpRequest r;
    r.url = server.Url(path);
    r.totalTimeoutMs = 1500;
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
  EXPECT_FALSE(r.Ok());
}

TEST_F(CurlHttpClientTest, PostSendsBodyAndHeaders) {
  HttpRequest r = Get("/echo");
  r.method = "POST";
  r.body = "payload";
  r.headers = {{"X-Test", "yes"}};
  EXPECT_EQ(Fetch(r).body, "yes:payload");
}

TEST_F(CurlHttpClientTest, NobodyListeningAndBadAddressesFail) {
  // A port that was free a moment ago: connecting is refused.
  int closedPort = 0;
  {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    closedPort = ntohs(addr.sin_port);
    close(fd);
  }
  HttpRequest refused;
  refused.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
  EXPECT_EQ(Fetch(refused).outcome, HttpOutcome::Failed);
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "http://"}) {
    HttpRequest bad;
    bad.url = url;
    HttpResponse r = Fetch(bad);
    EXPECT_EQ(r.outcome, HttpOutcome::Failed) << url;
  }
}

TEST_F(CurlHttpClientTest, CompletionRunsOnlyWhenTheMainThreadDrains) {
  bool done = false;
  client.Send(Get("/ok"), [&](HttpResponse) { done = true; });
  // Give the worker ample time: without a drain nothing may run.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(done);
  EXPECT_TRUE(PumpUntil([&] { return done; }));
}

TEST(CurlHttpClientLibrary, WithoutTheLibraryEveryRequestFailsSayingWhyAndTheLogSaysItOnce) {
  HttpTestServer server;
  server.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  CaptureLogSink log;
  CurlHttpClient client(MainThreadDispatcher::Main(), "libcurl-that-is-not-installed.so.4");
  std::vector<HttpResponse> got;
  HttpRequest r;
  r.url = server.Url("/ok");
  client.Send(r, [&](HttpResponse a) { got.push_back(std::move(a)); });  // likely before the worker looked
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
  client.Send(r, [&](HttpResponse a) { got.push_back(std::move(a)); });  // surely after
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
  for (const HttpResponse& a : got) {
    EXPECT_EQ(a.outcome, HttpOutcome::Failed);
    EXPECT_NE(a.error.find("libcurl-that-is-not-installed.so.4"), std::string::npos) << a.error;
  }
  EXPECT_EQ(log.Count("HTTP requests unavailable"), 1);
}

TEST(CurlHttpClientShutdown, ClientGoingAwayWithRequestsInFlightCallsNothing) {
  HttpTestServer server;
  server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.Stall(std::chrono::milliseconds(2000));
    res.set_content("late", "text/plain");
  });
  bool called = false;
  {
    CurlHttpClient client;
    HttpRequest r;
    r.url = server.Url("/slow");
    client.Send(r, [&](HttpResponse) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  MainThreadDispatcher::Main().Drain();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pim::test
