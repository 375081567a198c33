// One launch's fetch of the remote ad settings from a loopback server: good, partial, hostile, slow and
// failing answers, the log lines each writes, "UpdateAdsConfig" and the gap that results.
#include "services/remote_services.h"


#include "platform/services/curl_http_client.h"
#include "services/interstitial_pacing.h"
#include "services_fixture.h"
#include "support/config_test_server.h"

namespace pim::test {
namespace {

class RemoteServicesTest : public ServicesTest {
 protected:
  // A fresh launch against the given answer, run until the fetch has reported. An answer the server never
  // gives is waited for briefly, so that fetch times out; every other one is waited for as long as it takes.
  void Launch(ConfigAnswer answer) {
    const bool timesOut = answer.stall == kNeverAnswered;
    server.Serve(std::move(answer));
    scene().DestroyAll(true);
    journal.clear();
    log.Clear();
    service = std::make_unique<RemoteConfigService>(&http, server.Url());
    service->SetTimeouts(kAnsweredTimeoutMs, timesOut ? kTimingOutMs : kAnsweredTimeoutMs);
    remoteConfig = service.get();
    Build(false);
    EXPECT_TRUE(WaitUntil([&] {
      Frames(1);
      return log.Contains("Fetch canceled.") || log.Contains("Fetch encountered an error.") ||
             log.Contains("Fetch completed successfully!");
    }));
  }

  ConfigTestServer server;
  CurlHttpClient http;
  // Declared after the client so that it is destroyed first; it was given the client's address.
  std::unique_ptr<RemoteConfigService> service;
};

TEST_F(RemoteServicesTest, AnswersAcceptedAnnounceTheNewSettings) {
  struct Case {
    const char* name;
    std::string body;
    const char* configLine;
    float gap;
  };
  const Case cases[] = {
      {"all five", R"({"ads_min_time_config":45,"ads_min_level_config":5,"ads_avoid_4_in_a_row":1,)"
                   R"("ads_min_time_config_day1":90,"ads_show_first_inter_day2":0})",
       "AdConfig Time: 45Level: 5Avoid: 1 Day 1: 90 First Inter Day2: 0", 45},
      // The server defines none: the service's own defaults for two, the record's values for the rest.
      {"none", "{}", "AdConfig Time: 30Level: 3Avoid: 0 Day 1: 120 First Inter Day2: 1", 30},
      {"partial", R"({"ads_min_time_config_day1":200,"unrelated":[1,2,{"x":null}]})",
       "AdConfig Time: 30Level: 3Avoid: 0 Day 1: 200 First Inter Day2: 1", 30},
      // Every value unusable: each refused with a line, the previous value kept.
      {"hostile", R"({"ads_min_time_config":"45","ads_min_level_config":2.5,)"
                  R"("ads_avoid_4_in_a_row":99999999999999999999,"ads_min_time_config_day1":-5,)"
                  R"("ads_show_first_inter_day2":{"a":[1,{"b":[]}]}})",
       "AdConfig Time: 60Level: 3Avoid: 0 Day 1: 120 First Inter Day2: 1", 60},
      {"out of range", R"({"ads_min_time_config":86401,"ads_min_time_config_day1":86400,"ads_show_first_inter_day2":7})",
       "AdConfig Time: 60Level: 3Avoid: 0 Day 1: 86400 First Inter Day2: 1", 60},
  };
  for (const Case& c : cases) {
    Launch({200, c.body, "", {}});
    EXPECT_TRUE(InOrder(journal, {"[UpdateAdsConfig]"})) << c.name;
    EXPECT_TRUE(log.Contains("Fetching data...")) << c.name;
    EXPECT_TRUE(log.Contains("Fetch completed successfully!")) << c.name;
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time ")) << c.name;
    EXPECT_TRUE(log.Contains("Remote Config Callback")) << c.name;
    EXPECT_TRUE(log.Contains(c.configLine)) << c.name;
    EXPECT_EQ(lib->GetAdsConfig().minTimeToShowAds, c.gap) << c.name;
    EXPECT_EQ(InterstitialGap(lib->GetAdsConfig(), 2), c.gap) << c.name;
  }
  EXPECT_EQ(log.Count("Remote value "), 2);  // the last case: 86401 and 7
}

TEST_F(RemoteServicesTest, HostileValuesAreEachNamedInTheLog) {
  Launch({200, R"({"ads_min_time_config":"45","ads_min_level_config":2.5,"ads_min_time_config_day1":-5})", "", {}});
  // A refused text keeps its quotes in the line, which tells "45" from the number 45, and the line
  // ends with the value that stays in force.
  EXPECT_TRUE(log.Contains("Remote value ads_min_time_config ignored: \"45\" is not an integer; keeping 60"));
  EXPECT_TRUE(log.Contains("Remote value ads_min_level_config ignored: 2.5 is not an integer; keeping 3"));
  EXPECT_TRUE(log.Contains("Remote value ads_min_time_config_day1 ignored: -5 is outside 0 to 86400; keeping 120"));
}

TEST_F(RemoteServicesTest, FailedFetchesAreLoggedAndChangeNothing) {
  struct Case {
    const char* name;
    ConfigAnswer answer;
    const char* taskLine;
    const char* reportLine;
  };
  const Case cases[] = {
      {"server error", {500, "{}", "", {}}, "Fetch encountered an error.", "Fetch failed for unknown reason"},
      {"not an object", {200, "[1,2,3]", "", {}}, "Fetch encountered an error.", "Fetch failed for unknown reason"},
      {"not JSON", {200, "<html>", "", {}}, "Fetch encountered an error.", "Fetch failed for unknown reason"},
      {"10 MB", {200, "{\"a\":\"" + std::string(10 * 1024 * 1024, 'x') + "\"}", "", {}},
       "Fetch encountered an error.", "Fetch failed for unknown reason"},
      {"throttled", {429, "", "30", {}}, "Fetch encountered an error.", "Fetch throttled until "},
      {"never answered", {200, "{\"ads_min_time_config\":5}", "", kNeverAnswered}, "Fetch canceled.",
       "Fetch failed for unknown reason"},
  };
  for (const Case& c : cases) {
    Launch(c.answer);
    EXPECT_TRUE(log.Contains("Fetching data...")) << c.name;
    EXPECT_TRUE(log.Contains(c.taskLine)) << c.name;
    EXPECT_TRUE(log.Contains(c.reportLine)) << c.name;
    EXPECT_FALSE(log.Contains("Remote Config Callback")) << c.name;
    EXPECT_EQ(CountOf(journal, "[UpdateAdsConfig]"), 0) << c.name;
    EXPECT_EQ(lib->GetAdsConfig().minTimeToShowAds, 60) << c.name;
  }
}

TEST_F(RemoteServicesTest, NoAddressMeansOneDependencyErrorAndNoFetch) {
  RemoteConfigService none(nullptr, "");
  // Build reads this pointer, so it has to be set first. The service was given no HTTP client,
  // which the front must report as a missing dependency.
  remoteConfig = &none;
  Build(false);
  Frames(2);
  // The layout built again, as after a scene load: the surviving front keeps its one report.
  scene().DestroyAll(false);
  Build(false);
  Frames(2);
  // Counted over both builds, so a second report after the rebuild would make it 2.
  EXPECT_EQ(log.Count("Could not resolve all remote service dependencies: UnavailableMissing"), 1);
  EXPECT_TRUE(log.ContainsError("Could not resolve all remote service dependencies"));
  EXPECT_FALSE(log.Contains("Fetching data..."));
  EXPECT_FALSE(RemoteServices::Instance()->isReady);
  EXPECT_EQ(lib->GetAdsConfig().minTimeToShowAds, 60);
}

}  // namespace
}  // namespace pim::test
