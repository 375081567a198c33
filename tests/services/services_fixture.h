// A headless scene with the service managers, a scripted ad provider and a recording analytics service,
// all writing to one journal so tests can check the order of what happened.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "infra/event_manager.h"
#include "platform/base/log.h"
#include "platform/flow/time.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/settings_store.h"
#include "platform/services/ad_provider.h"
#include "platform/services/analytics_service.h"
#include "progress/player_profile.h"
#include "services/ads_manager.h"
#include "services/orvik_lib.h"
#include "services/remote_services.h"
#include "support/engine_fixture.h"

namespace pim::test {

using Journal = std::vector<std::string>;

// Walks the journal once and resumes the search after each match, so other entries may lie between
// the wanted ones, but one entry never serves twice. With a journal of a, b, a, wanting {a, a}
// succeeds and wanting {b, b} fails. An empty list passes.
inline bool InOrder(const Journal& j, const std::vector<std::string>& wanted) {
  auto at = j.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, j.end(), w);
    if (at == j.end()) return false;
    ++at;
  }
  return true;
}

// Compares whole entries, so counting "interstitial destroyed" leaves out "loaded interstitial
// destroyed".
inline int CountOf(const Journal& j, const std::string& entry) {
  return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

// An SDK the test drives by hand: loads finish, ads close and rewards arrive when the test says so.
class ScriptedAds : public AdProvider {
 public:
  explicit ScriptedAds(Journal& j) : journal(j), video(*this) {}

  struct Banner : BannerView {
    ScriptedAds& p;
    // Registers itself as the provider's current banner, which is how BannerLoaded finds the one
    // to report on.
    explicit Banner(ScriptedAds& ads) : p(ads) { p.banner = this; }
    ~Banner() override {
      p.journal.push_back("banner destroyed");
      // Clears the pointer only if it still names this banner. When a replacement is created
      // before the old one is destroyed, the replacement has already registered itself and must
      // stay reachable.
      if (p.banner == this) p.banner = nullptr;
    }
    void LoadAd(const AdRequest& r) override {
      p.journal.push_back("banner load");
      p.lastRequest = r;
    }
    void Show() override { p.journal.push_back("banner show"); }
    void Hide() override { p.journal.push_back("banner hide"); }
    int HeightInPixels() const override { return 100; }
  };

  struct Interstitial : InterstitialAd {
    ScriptedAds& p;
    bool loaded = false;
    explicit Interstitial(ScriptedAds& ads) : p(ads) { p.interstitial = this; }
    ~Interstitial() override {
      // The entry depends on the state at destruction, so a test can tell a thrown-away ready ad
      // from one that was shown or never loaded.
      p.journal.push_back(loaded ? "loaded interstitial destroyed" : "interstitial destroyed");
      if (p.interstitial == this) p.interstitial = nullptr;
    }
    void LoadAd(const AdRequest&) override { p.journal.push_back("interstitial load"); }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      p.journal.push_back("interstitial show");
      // Showing uses the ad up. The flag drops before the opening handler runs, so a handler that
      // asks IsLoaded is told false.
      loaded = false;
      if (on.opening) on.opening();
    }
  };

  struct Video : RewardedVideo {
    ScriptedAds& p;
    bool loaded = false;
    explicit Video(ScriptedAds& ads) : p(ads) {}
    void LoadAd(const AdRequest&, const std::string&) override { p.journal.push_back("video load"); }
    bool IsLoaded() const override { return loaded; }
    // The order is fixed: journal entry, flag cleared, opening, then started. Whatever the
    // handlers journal therefore follows "video show".
    void Show() override {
      p.journal.push_back("video show");
      loaded = false;
      if (on.opening) on.opening();
      if (on.started) on.started();
    }
  };

  const char* name() const override { return "scripted"; }
  void Initialize(const std::string& appId) override { journal.push_back("init " + appId); }
  std::unique_ptr<BannerView> CreateBanner(const std::string&, AdPosition) override {
    ++bannersMade;
    return std::make_unique<Banner>(*this);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    ++interstitialsMade;
    return std::make_unique<Interstitial>(*this);
  }
  // The same object is handed out on every call, so its handlers persist from one video to the
  // next and a reload appears only as another "video load".
  RewardedVideo& SharedRewardedVideo() override { return video; }

  // What the SDK reports.
  void BannerLoaded(bool ok) {
    // A banner must exist at this point. The handlers are copied because the failure handler may
    // destroy the banner that holds them.
    BannerView::Handlers on = banner->on;
    if (ok) on.loaded();
    else on.failedToLoad("no network");
  }
  void InterstitialLoaded(bool ok) {
    // Set before the handlers run, so one that checks IsLoaded sees the new result. An
    // interstitial must currently exist.
    interstitial->loaded = ok;
    InterstitialAd::Handlers on = interstitial->on;
    if (ok) on.loaded();
    else on.failedToLoad("no fill");
  }
  // Handlers are copied before the call, as the provider contract asks: the handler may destroy the ad.
  void CloseInterstitial() {
    AdHandler closed = interstitial->on.closed;
    closed();
  }
  void VideoLoaded(bool ok) {
    video.loaded = ok;
    if (ok) video.on.loaded();
    else video.on.failedToLoad("no fill");
  }
  // Passes the event on without checking that a video was shown or already rewarded, so a test can
  // send it twice and see that the front pays once.
  void Reward() {
    AdHandler rewarded = video.on.rewarded;
    rewarded();
  }
  void CloseVideo() {
    AdHandler closed = video.on.closed;
    closed();
  }

  Journal& journal;
  Banner* banner = nullptr;
  Interstitial* interstitial = nullptr;
  Video video;
  int bannersMade = 0, interstitialsMade = 0;
  AdRequest lastRequest;
};

// Records every event; can be told to fail or to throw, as a broken service would.
class RecordingAnalytics : public AnalyticsService {
 public:
  explicit RecordingAnalytics(Journal& j) : journal(j) {}
  enum class Mode { Works, Fails, Throws };
  // Throws and Fails both leave before the journal is touched, so a failed event adds no entry.
  // Mode is read on each call and can be changed mid-test.
  bool LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params, std::string& error) override {
    if (mode == Mode::Throws) throw std::runtime_error("service exploded");
    if (mode == Mode::Fails) {
      error = "service down";
      return false;
    }
    // Parameters follow in the order given, as in "event ShowReward Status=fill". A double is
    // written with six decimals, so 2.5 becomes 2.500000.
    std::string entry = "event " + std::string(name);
    for (const AnalyticsParam& p : params) {
      entry += " " + p.name + "=";
      if (auto* s = std::get_if<std::string>(&p.value)) entry += *s;
      else if (auto* i = std::get_if<std::int64_t>(&p.value)) entry += std::to_string(*i);
      else entry += std::to_string(std::get<double>(p.value));
    }
    journal.push_back(entry);
    return true;
  }
  // Succeeds whatever the mode and leaves no journal entry.
  bool SetUserProperty(std::string_view, std::string_view, std::string&) override { return true; }
  Journal& journal;
  Mode mode = Mode::Works;
};

struct RecordingHooks : BannerSpace, MusicControl {
  explicit RecordingHooks(Journal& j) : journal(j) {}
  // The fraction is cut off, not rounded: 100.9 is journaled as "banner size 100".
  void SetBannerSize(float px) override { journal.push_back("banner size " + std::to_string(static_cast<int>(px))); }
  void OffMusic() override { journal.push_back("music off"); }
  void OnMusic() override { journal.push_back("music on"); }
  Journal& journal;
};

class ServicesTest : public EngineTest {
 protected:
  ServicesTest() : EngineTest(0.1) {
    Settings::SetStore(&store);
    Log::SetConsoleEnabled(false);
  }
  ~ServicesTest() override {
    // Must come first: the managers hold raw pointers to the provider, analytics and hooks, which
    // are members of this fixture and are destroyed right after this body.
    engine.scene().DestroyAll(true);
    Settings::SetStore(nullptr);
    Log::SetConsoleEnabled(true);
  }

  // The managers as the play scene lays them out; withAds false leaves the front without a provider.
  void Build(bool withAds = true) {
    Scene& s = scene();
    // The managers' fields are filled in before EndBuild and the first frame, so the provider and
    // hooks are in place by then.
    s.BeginBuild();
    GameObject* managers = s.CreateObject("Managers");
    managers->AddComponent<EventManager>();
    profile = managers->AddComponent<PlayerProfile>();
    remote = s.CreateObject("RemoteServices")->AddComponent<RemoteServices>();
    // Null unless the test set remoteConfig before calling Build.
    remote->m_RemoteConfig = remoteConfig;
    remote->m_Analytics = &analytics;
    ads = managers->AddComponent<AdsManager>();
    ads->m_Provider = withAds ? &provider : nullptr;
    ads->m_BannerSpace = &hooks;
    ads->m_Music = &hooks;
    ads->m_Units = {"app-id", "banner", "inter", "video", "device-1"};
    ads->m_FocusReturnAds = true;
    lib = managers->AddComponent<OrvikLib>();
    s.EndBuild();
    // Subscribed before the first frame runs, so events sent during it are journaled too. The
    // brackets set these apart from the "event " entries of analytics.
    for (EventName name : {events::kShowAdLoading, events::kInterstitialAdClosed, events::kUpdateAdsConfig,
                           events::kBannerSizeUpdated})
      journalListeners.push_back(EventManager::Listen(name, [this, name] {
        journal.push_back("[" + std::string(name.text) + "]");
      }));
    Frames(1);
  }

  // Runs the simulated clock until it reads at least t seconds.
  void RunTo(float t) { engine.RunUntil([&] { return Time::time() >= t; }); }

  // Both start-up loads succeed.
  void LoadAll() {
    // Needs Build first, since the interstitial pointer is null until the front has created one.
    // The banner's load is left unanswered.
    provider.InterstitialLoaded(true);
    provider.VideoLoaded(true);
  }

  MemorySettingsStore store;
  // Declared ahead of the provider, analytics and hooks, which keep references to it, so it is
  // destroyed after them.
  Journal journal;
  std::vector<Subscription> journalListeners;
  ScriptedAds provider{journal};
  RecordingAnalytics analytics{journal};
  RecordingHooks hooks{journal};
  RemoteConfigService* remoteConfig = nullptr;
  CaptureLogSink log;
  PlayerProfile* profile = nullptr;
  RemoteServices* remote = nullptr;
  AdsManager* ads = nullptr;
  OrvikLib* lib = nullptr;
};

}  // namespace pim::test
