// Remote-configuration answers, whatever a server sends: the first byte picks a 200 answer with the rest as
// its body or a 429 with the rest as its Retry-After. A refused answer changes no value the game reads; an
// accepted body is exactly what the service then reports; the ad settings read from it stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "fuzz_check.h"
#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/http_client.h"
#include "platform/services/remote_config.h"
#include "services/ads_config.h"
#include "services/interstitial_pacing.h"
#include "services/remote_config_client.h"

using namespace pim;

namespace {

constexpr std::time_t kNow = 1'800'000'000;
const char* const kAdKeys[] = {"ads_min_time_config", "ads_min_level_config", "ads_avoid_4_in_a_row",
                               "ads_min_time_config_day1", "ads_show_first_inter_day2"};
// What a first, sound fetch leaves active before the fuzzed answer arrives.
constexpr const char* kSoundBody =
    R"({"ads_min_time_config":45,"ads_min_level_config":5,"ads_avoid_4_in_a_row":1,"ads_min_time_config_day1":90,)"
    R"("ads_show_first_inter_day2":0,"other":"x"})";

// Answers every request with the response it holds, on the main thread during a later drain.
class CannedHttp : public HttpClient {
 public:
  HttpResponse next;
  void Send(HttpRequest, Completion done) override {
    MainThreadDispatcher::Main().Post([done = std::move(done), response = next] { done(response); });
  }
};

bool Same(const ConfigValue& a, const ConfigValue& b) {
  return a.source == b.source && a.kind == b.kind && a.AsInt64() == b.AsInt64() && a.text == b.text;
}

bool SameConfig(const AdsConfig& a, const AdsConfig& b) {
  return a.minTimeToShowAds == b.minTimeToShowAds && a.minLevelToShowAds == b.minLevelToShowAds &&
         a.avoid4InARow == b.avoid4InARow && a.minTimeToShowAdsDay1 == b.minTimeToShowAdsDay1 &&
         a.showFirstInterOnDay2 == b.showFirstInterOnDay2;
}

// One fetch through the game's client, drained to its end; true when the client reported success.
bool FetchThrough(RemoteConfigClient& client) {
  bool succeeded = false;
  client.FetchData([&] { succeeded = true; });
  while (MainThreadDispatcher::Main().Drain() > 0) {
  }
  return succeeded;
}

AdsConfig ReadAds(const RemoteConfigService& service, AdsConfig config) {
  ReadRemoteAdsConfig(config, [&](const std::string& key) { return service.GetValue(key); });
  return config;
}

// A value of the settings record after a read: what the service offered when that is an integer in range,
// else the value it had; so it never leaves its range.
void CheckRead(double now, double before, std::optional<std::int64_t> offered, RemoteRange range, const char* what) {
  const bool taken = offered && *offered >= range.min && *offered <= range.max;
  if (now != (taken ? static_cast<double>(*offered) : before)) fuzz::Fail(what);
  if (now < static_cast<double>(range.min) || now > static_cast<double>(range.max)) fuzz::Fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const bool throttled = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  CannedHttp http;
  RemoteConfigService service(&http, "http://127.0.0.1/config", [] { return kNow; });
  RemoteConfigClient client(&service);
  const std::map<std::string, std::int64_t> defaults = {{"ads_min_time_config", 30}, {"ads_min_level_config", 3}};
  client.SetupDefaultConfigs(&defaults);
  http.next = HttpResponse{HttpOutcome::Answered, 200, kSoundBody, "", ""};
  if (!FetchThrough(client)) fuzz::Fail("a sound answer was refused");

  std::string error;
  std::optional<std::map<std::string, ConfigValue>> parsed;
  if (throttled) {
    http.next = HttpResponse{HttpOutcome::Answered, 429, "", bytes, ""};
  } else {
    http.next = HttpResponse{HttpOutcome::Answered, 200, bytes, "", ""};
    parsed = RemoteConfigService::ParseValues(bytes, error);
    if (!parsed && error.empty()) fuzz::Fail("a body was refused without a reason");
  }
  std::set<std::string> keys(std::begin(kAdKeys), std::end(kAdKeys));
  keys.insert("other");
  if (parsed)
    for (const auto& [key, value] : *parsed) keys.insert(key);
  std::map<std::string, ConfigValue> before;
  for (const std::string& key : keys) before[key] = service.GetValue(key);
  const AdsConfig adsBefore = ReadAds(service, AdsConfig{});

  const bool accepted = FetchThrough(client);
  if (accepted != parsed.has_value()) fuzz::Fail("the client and the parser disagree about a body");
  const LastFetchInfo& info = service.info();

  if (!accepted) {
    if (info.status != LastFetchInfo::Status::Failure) fuzz::Fail("a refused answer reported no failure");
    for (const auto& [key, value] : before)
      if (!Same(service.GetValue(key), value)) fuzz::Fail("a refused answer changed a value");
    if (!SameConfig(ReadAds(service, adsBefore), adsBefore)) fuzz::Fail("a refused answer changed the ad settings");
    if (throttled && (info.throttledEndTime < kNow || info.throttledEndTime > kNow + RemoteConfigService::kMaxThrottleSeconds))
      fuzz::Fail("a throttle outside now to a day from now");
    return 0;
  }

  // Activation replaces the whole set: what the body holds, else the defaults.
  for (const std::string& key : keys) {
    const ConfigValue got = service.GetValue(key);
    const auto sent = parsed->find(key);
    if (sent != parsed->end()) {
      if (!Same(got, sent->second) || got.source != ConfigValue::Source::Remote) fuzz::Fail("a sent value reads otherwise");
      if (got.kind == ConfigValue::Kind::Integer && got.text.empty()) fuzz::Fail("an integer without its text");
    } else if (const auto d = defaults.find(key); d != defaults.end()) {
      if (got.source != ConfigValue::Source::Default || got.AsInt64() != d->second) fuzz::Fail("a default was lost");
    } else if (got.kind != ConfigValue::Kind::None) {
      fuzz::Fail("a key the body left out kept a value");
    }
  }
  const AdsConfig ads = ReadAds(service, adsBefore);
  auto offered = [&](const char* key) { return service.GetValue(key).AsInt64(); };
  CheckRead(ads.minTimeToShowAds, adsBefore.minTimeToShowAds, offered("ads_min_time_config"), kGapRange,
            "the gap read otherwise");
  CheckRead(ads.minLevelToShowAds, adsBefore.minLevelToShowAds, offered("ads_min_level_config"), kLevelRange,
            "the first level read otherwise");
  CheckRead(static_cast<double>(ads.avoid4InARow), static_cast<double>(adsBefore.avoid4InARow),
            offered("ads_avoid_4_in_a_row"), kSwitchRange, "the avoid switch read otherwise");
  CheckRead(static_cast<double>(ads.minTimeToShowAdsDay1), static_cast<double>(adsBefore.minTimeToShowAdsDay1),
            offered("ads_min_time_config_day1"), kGapRange, "the day-1 gap read otherwise");
  CheckRead(static_cast<double>(ads.showFirstInterOnDay2), static_cast<double>(adsBefore.showFirstInterOnDay2),
            offered("ads_show_first_inter_day2"), kSwitchRange, "the day-2 switch read otherwise");
  return 0;
}
