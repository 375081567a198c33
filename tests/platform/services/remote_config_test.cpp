// The remote configuration service: reading hostile bodies, fetch outcomes and when values take effect.
#include "platform/services/remote_config.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/services/curl_http_client.h"
#include "support/config_test_server.h"

namespace pim::test {
namespace {

using Kind = ConfigValue::Kind;

// Follows remote values from the raw body to the moment they take effect. The parse tests call
// ParseValues directly, while the fixture fetches from a test server through CurlHttpClient and
// pumps the main thread until the callback has run. A completed fetch only holds its values ready;
// ActivateFetched puts them in place, with the defaults behind them for absent keys. The clock
// stands still, so fetch and throttle times can be compared exactly.
TEST(RemoteConfigParse, OnlyWholeNumbersThatFitReadAsIntegers) {
  std::string error;
  auto values = RemoteConfigService::ParseValues(
      R"({"int":45,"neg":-3,"max":9223372036854775807,"over":9223372036854775808,"huge":1e300,)"
      R"("float":2.5,"whole_float":45.0,"text":"45","flag":true,"null":null,"nested":{"a":[1,{"b":2}]}})",
      error);
  ASSERT_TRUE(values) << error;
  struct Expect {
    const char* key;
    Kind kind;
    std::optional<std::int64_t> integer;
  };
  // The largest 64-bit value stays an integer, while one more turns into a float with no integer
  // reading. The way a number is written counts too: 45.0 is a float although it is whole, and the
  // text "45" is not converted.
  const Expect expected[] = {
      {"int", Kind::Integer, 45},   {"neg", Kind::Integer, -3},        {"max", Kind::Integer, INT64_MAX},
      {"over", Kind::Float, {}},    {"huge", Kind::Float, {}},         {"float", Kind::Float, {}},
      {"whole_float", Kind::Float, {}}, {"text", Kind::String, {}},    {"flag", Kind::Bool, {}},
      {"null", Kind::Other, {}},    {"nested", Kind::Other, {}},
  };
  for (const Expect& e : expected) {
    const ConfigValue& v = values->at(e.key);
    EXPECT_EQ(v.kind, e.kind) << e.key;
    EXPECT_EQ(v.AsInt64(), e.integer) << e.key;
    EXPECT_EQ(v.source, ConfigValue::Source::Remote);
  }
}

TEST(RemoteConfigParse, AnythingButAnObjectIsRefused) {
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // This body is a complete, well-formed object, so only its 100 levels of nesting can get it
  // refused.
  const std::string deepInObject = "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}";
  for (const std::string& body : {std::string(""), std::string("[1,2]"), std::string("45"), std::string("\"x\""),
                                  std::string("{\"a\":"), std::string("<html>busy</html>"), std::string("null"), deep,
                                  deepInObject, std::string("{\"a\":1} trailing")}) {
    // Declared anew for each body, so a message left by an earlier one cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(RemoteConfigService::ParseValues(body, error)) << body.substr(0, 40);
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_TRUE(RemoteConfigService::ParseValues("{}", error));
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(RemoteConfigService::ParseValues("{\"a\":\"" + std::string(100, '[') + "\"}", error));
}

class RemoteConfigFetchTest : public ::testing::Test {
 protected:
  static constexpr std::time_t kNow = 1'800'000'000;

  RemoteConfigFetchTest() {
    service.SetDefaults({{"gap", 30}});
    service.SetTimeouts(kAnsweredTimeoutMs, kAnsweredTimeoutMs);
  }

  void Serve(ConfigAnswer a) { server.Serve(std::move(a)); }
  void Serve(std::string body) { server.Serve(std::move(body)); }

  // Turns the asynchronous fetch into a blocking call by pumping until the callback has stored its
  // task. If it never comes, the expectation records a failure, and the Faulted returned then is
  // only a filler.
  FetchTask::Status Fetch() {
    std::optional<FetchTask> task;
    service.Fetch(0, [&](FetchTask t) { task = t; });
    EXPECT_TRUE(PumpUntil([&] { return task.has_value(); }));
    return task ? task->status : FetchTask::Status::Faulted;
  }

  // The service holds a pointer to the client, so the client is declared first: members are
  // destroyed in reverse order, and the service goes before what it uses.
  ConfigTestServer server;
  CurlHttpClient http;
  RemoteConfigService service{&http, server.Url(), [] { return kNow; }};
};

TEST_F(RemoteConfigFetchTest, FetchedValuesTakeEffectOnlyOnceActivated) {
  Serve(R"({"gap":45,"other":"x"})");
  EXPECT_EQ(Fetch(), FetchTask::Status::Completed);
  EXPECT_EQ(service.info().status, LastFetchInfo::Status::Success);
  EXPECT_EQ(service.info().fetchTime, kNow);
  // The fetched 45 is already here but not in force, so the default of 30 still answers, and its
  // source says so.
  EXPECT_EQ(service.GetValue("gap").AsInt64(), 30);
  EXPECT_EQ(service.GetValue("gap").source, ConfigValue::Source::Default);
  ASSERT_TRUE(service.ActivateFetched());
  EXPECT_EQ(service.GetValue("gap").AsInt64(), 45);
  EXPECT_EQ(service.GetValue("unknown").kind, Kind::None);

  // A later fetch without the key falls back to the default once activated.
  Serve("{}");
  EXPECT_EQ(Fetch(), FetchTask::Status::Completed);
  // Activation replaces the earlier remote set instead of merging into it: the empty object
  // removes the 45, and the default of 30 shows again.
  service.ActivateFetched();
  EXPECT_EQ(service.GetValue("gap").AsInt64(), 30);
}

TEST_F(RemoteConfigFetchTest, FailuresMapOntoTheServiceReport) {
  using R = LastFetchInfo::FailureReason;
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::chrono::milliseconds stall;
    FetchTask::Status task;
    R reason;
  };
  // The 10 MB body is a valid object sent with status 200, so its size is the only ground for
  // failure. A server that never answers ends as Canceled, not Faulted, though the reported reason
  // is still Error.
  const Case cases[] = {
      {"server error", 500, "{}", {}, FetchTask::Status::Faulted, R::Error},
      {"not an object", 200, "[1]", {}, FetchTask::Status::Faulted, R::Error},
      {"10 MB", 200, "{\"a\":\"" + std::string(10 * 1024 * 1024, 'x') + "\"}", {}, FetchTask::Status::Faulted, R::Error},
      {"throttled", 429, "", {}, FetchTask::Status::Faulted, R::Throttled},
      {"never answered", 200, "{}", kNeverAnswered, FetchTask::Status::Canceled, R::Error},
  };
  service.SetDeveloperMode(true);  // so the throttled case does not hold back the next
  for (const Case& c : cases) {
    const bool timesOut = c.stall == kNeverAnswered;
    // Only the stalled case gets the short limit, which keeps the test quick; the others keep the
    // longer one, so that a slow machine is not mistaken for a failure.
    service.SetTimeouts(kAnsweredTimeoutMs, timesOut ? kTimingOutMs : kAnsweredTimeoutMs);
    Serve(ConfigAnswer{c.status, c.body, c.status == 429 ? "120" : "", c.stall});
    EXPECT_EQ(Fetch(), c.task) << c.name;
    EXPECT_EQ(service.info().status, LastFetchInfo::Status::Failure) << c.name;
    EXPECT_EQ(service.info().reason, c.reason) << c.name;
    // A failed fetch leaves nothing to activate, so the default must survive each case.
    EXPECT_FALSE(service.ActivateFetched()) << c.name;
    EXPECT_EQ(service.GetValue("gap").AsInt64(), 30) << c.name;
  }
  // The throttled case was not the last to run: the end time it set, 120 seconds past the fixed
  // clock, must outlast the timeout that followed.
  EXPECT_EQ(service.info().throttledEndTime, kNow + 120);
}

TEST_F(RemoteConfigFetchTest, ThrottleWindowIsHonouredUnlessInDeveloperMode) {
  Serve(ConfigAnswer{429, "", "99999999999", {}});  // absurd: capped at a day
  Fetch();
  EXPECT_EQ(service.info().throttledEndTime, kNow + RemoteConfigService::kMaxThrottleSeconds);
  Serve(R"({"gap":50})");
  EXPECT_EQ(Fetch(), FetchTask::Status::Faulted);  // refused without asking the server
  // The clock never moves, so the window cannot run out during the test. Developer mode is the
  // only thing that changes before the next fetch gets through to the same served answer.
  EXPECT_EQ(service.info().reason, LastFetchInfo::FailureReason::Throttled);
  service.SetDeveloperMode(true);
  EXPECT_EQ(Fetch(), FetchTask::Status::Completed);
}

TEST_F(RemoteConfigFetchTest, SecondFetchWhileOneRunsReportsItPending) {
  // The delay keeps the first fetch running while the second is requested.
  Serve(ConfigAnswer{200, "{}", "", std::chrono::milliseconds(300)});
  std::optional<FetchTask> first, second;
  service.Fetch(0, [&](FetchTask t) { first = t; });
  service.Fetch(0, [&](FetchTask t) {
    second = t;
    // Checked inside the callback because the status is Pending only while the first fetch runs;
    // after the pump it would already show that fetch's result.
    EXPECT_EQ(service.info().status, LastFetchInfo::Status::Pending);
  });
  EXPECT_TRUE(PumpUntil([&] { return first && second; }));
  EXPECT_EQ(second->status, FetchTask::Status::Faulted);
  // Refusing the second request must not disturb the first, which still completes.
  EXPECT_EQ(first->status, FetchTask::Status::Completed);
}

TEST(RemoteConfigDependencies, MissingOrBadAddressIsReportedAfterwardsOnTheMainThread) {
  CurlHttpClient http;
  struct Case {
    HttpClient* client;
    const char* url;
    DependencyStatus status;
  };
  // The verdict depends on the client and the address alone. A null client and an empty address
  // both count as missing, while an address with an unsupported scheme is invalid.
  const Case cases[] = {{&http, "http://127.0.0.1:1/config", DependencyStatus::Available},
                        {&http, "", DependencyStatus::UnavailableMissing},
                        {nullptr, "http://127.0.0.1:1/config", DependencyStatus::UnavailableMissing},
                        {&http, "ftp://host/config", DependencyStatus::UnavailableInvalid}};
  for (const Case& c : cases) {
    RemoteConfigService service(c.client, c.url);
    std::optional<DependencyStatus> got;
    service.CheckDependencies([&](DependencyStatus s) { got = s; });
    // Even a verdict that needs no waiting is posted instead of delivered inside the call, so a
    // caller can finish its own setup before the callback runs. A single drain must then deliver
    // it.
    EXPECT_FALSE(got);
    MainThreadDispatcher::Main().Drain();
    EXPECT_EQ(got, c.status) << c.url;
  }
}

}  // namespace
}  // namespace pim::test
