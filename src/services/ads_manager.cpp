// Loading, showing and reloading the three ads; the provider's events and what the game does on each.
#include "services/ads_manager.h"

#include "infra/event_manager.h"
#include "infra/yielders.h"
#include "platform/base/log.h"
#include "services/analytics_manager.h"
#include "services/orvik_lib.h"

namespace pim {

// Runs a separate load cycle for each kind of ad, each guarded by its own flags. Start begins all
// three, a failed load comes back through ScheduleRetry to the matching request, and closing an
// interstitial or rewarded video requests the next one. Both showing flags are checked before
// either full-screen ad opens, so one does not start over the other. Showing an ad also sets
// OrvikLib's isWaitingAds, which OnApplicationFocus uses up on the next return instead of showing
// an interstitial. Without a provider, Start stops early and rewardBasedVideo stays null.
void AdsManager::Start() {
  if (!m_Provider) {
    Log::Info("No ad provider in this build: no ads, and watch buttons grant their reward at once");
    return;
  }
  m_Provider->Initialize(m_Units.appId);
  RequestBanner();
  RequestInterstitial();
  rewardBasedVideo = &m_Provider->SharedRewardedVideo();
  HookRewardedVideo();
  RequestRewardAd();
}

void AdsManager::OnDestroy() {
  // The shared video outlives this component: it must call nothing of ours any more.
  if (rewardBasedVideo) rewardBasedVideo->on = {};
  rewardBasedVideo = nullptr;
  // These two are owned here, so their handlers, which capture this component, are destroyed with
  // them.
  bannerView.reset();
  interstitialAd.reset();
}

AdRequest AdsManager::Request() const {
  AdRequest request;
  if (!m_Units.testDevice.empty()) request.testDevices.push_back(m_Units.testDevice);
  return request;
}

// One retry waits per kind of ad: failures while offline never pile up timers.
void AdsManager::ScheduleRetry(Kind kind, float seconds) {
  // A failure at 0 s with a 5 s delay retries at 5 s; another of the same kind at 2 s neither adds
  // a timer nor moves that one.
  if (m_RetryPending[kind]) return;
  m_RetryPending[kind] = true;
  StartCoroutine(DoAfterSeconds(seconds, [this, kind] {
    // Cleared before the request, so a load that fails inside the call can book the next retry.
    m_RetryPending[kind] = false;
    if (kind == kBanner) RequestBanner();
    else if (kind == kInterstitial) RequestInterstitial();
    else RequestRewardAd();
  }));
}

void AdsManager::OffMusic() {
  if (m_Music) m_Music->OffMusic();
}

void AdsManager::OnMusic() {
  if (m_Music) m_Music->OnMusic();
}

void AdsManager::SetWaitingAds() {
  // Marks the coming loss of focus as caused by an ad, so the return from it brings no
  // interstitial.
  if (OrvikLib* lib = OrvikLib::Instance()) lib->isWaitingAds = true;
}

void AdsManager::RequestBanner() {
  // Once a banner has loaded, later calls do nothing; only a failed one is hidden and replaced.
  if (!m_Provider || m_BannerLoading || m_BannerLoaded) return;
  if (bannerView) {
    bannerView->Hide();
    bannerView.reset();
  }
  bannerView = m_Provider->CreateBanner(m_Units.banner, AdPosition::Bottom);
  if (!bannerView) return;
  const int height = bannerView->HeightInPixels();
  Log::Info("Banner Height: " + std::to_string(height));
  // The space is set at creation, before the load has answered, and again for each replacement
  // after a failure.
  if (m_BannerSpace) m_BannerSpace->SetBannerSize(static_cast<float>(height));
  BannerView::Handlers& on = bannerView->on;
  on.loaded = [this] {
    Log::Info("HandleAdLoaded event received");
    m_BannerLoading = false;
    m_BannerLoaded = true;
    ShowBanner();
  };
  on.failedToLoad = [this](const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    m_BannerLoading = false;
    ScheduleRetry(kBanner, kBannerRetrySeconds);
  };
  on.opening = [] { Log::Info("HandleAdOpened event received"); };
  on.closed = [] { Log::Info("HandleAdClosed event received"); };
  on.leavingApplication = [this] {
    SetWaitingAds();
    Log::Info("HandleAdLeavingApplication event received");
  };
  // Raised before LoadAd: if the load answered inside the call, raising it afterwards would leave
  // it stuck and block further requests.
  m_BannerLoading = true;
  bannerView->LoadAd(Request());
}

void AdsManager::OnScreenResize(int, int) {
  // Passes on the current banner's height without creating or loading another.
  if (bannerView && m_BannerSpace) m_BannerSpace->SetBannerSize(static_cast<float>(bannerView->HeightInPixels()));
}

void AdsManager::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void AdsManager::RequestInterstitial() {
  // The ad on screen is never destroyed: its closed handler loads the next one.
  if (!m_Provider || m_InterstitialShowing || m_InterstitialLoading) return;
  if (interstitialAd && interstitialAd->IsLoaded()) return;
  interstitialAd.reset();
  interstitialAd = m_Provider->CreateInterstitial(m_Units.interstitial);
  if (!interstitialAd) return;
  InterstitialAd::Handlers& on = interstitialAd->on;
  on.loaded = [this] {
    Log::Info("HandleAdLoaded event received");
    m_InterstitialLoading = false;
  };
  on.failedToLoad = [this](const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    m_InterstitialLoading = false;
    ScheduleRetry(kInterstitial, kRetrySeconds);
  };
  on.opening = [] { Log::Info("HandleAdOpened event received"); };
  on.closed = [this] {
    // Must come before RequestInterstitial below, which refuses while this flag is set.
    m_InterstitialShowing = false;
    EventManager::TriggerEvent(events::kInterstitialAdClosed);
    OnMusic();
    Log::Info("HandleAdClosed event received");
    RequestInterstitial();
  };
  on.leavingApplication = [] { Log::Info("HandleAdLeavingApplication event received"); };
  m_InterstitialLoading = true;
  interstitialAd->LoadAd(Request());
}

void AdsManager::HookRewardedVideo() {
  RewardedVideo::Handlers& on = rewardBasedVideo->on;
  on.loaded = [this] {
    Log::Info("HandleRewardBasedVideoLoaded event received");
    m_RewardLoading = false;
  };
  on.failedToLoad = [this](const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    m_RewardLoading = false;
    ScheduleRetry(kRewarded, kRetrySeconds);
  };
  on.opening = [] { Log::Info("HandleRewardBasedVideoOpened event received"); };
  on.started = [] { Log::Info("HandleRewardBasedVideoStarted event received"); };
  on.closed = [this] {
    Log::Info("HandleRewardBasedVideoClosed event received");
    // Cleared first for the same reason as the interstitial's flag: RequestRewardAd returns at
    // once while a video counts as showing.
    m_RewardShowing = false;
    RequestRewardAd();
    OnMusic();
  };
  on.rewarded = [this] {
    Log::Info("HandleRewardBasedVideoRewarded event received");
    // Taken before the call: a repeated or stray event pays nothing.
    RewardedVideoCallback reward = std::move(m_RewardCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. The reward
    // runs from the local copy, which leaves the member free for a new callback.
    m_RewardCallback = nullptr;
    if (reward) reward();
  };
  on.leftApplication = [] { Log::Info("HandleRewardBasedVideoLeftApplication event received"); };
}

void AdsManager::RequestRewardAd() {
  // The video object is shared and reused, so unlike the interstitial it is loaded again rather
  // than recreated. A null pointer means Start has not hooked it or there is no provider.
  if (!rewardBasedVideo || m_RewardLoading || m_RewardShowing || rewardBasedVideo->IsLoaded()) return;
  m_RewardLoading = true;
  rewardBasedVideo->LoadAd(Request(), m_Units.rewarded);
}

bool AdsManager::ShowInterstitial(bool) {
  if (!m_Provider) return false;
  if (m_InterstitialShowing || m_RewardShowing) {
    Log::Info("An ad is on screen already");
    return false;
  }
  if (!interstitialAd || !interstitialAd->IsLoaded()) {
    Log::Info("Add not loaded");
    AnalyticsManager::LogEventShowInterstitial("no_fill");
    // Does nothing if a load is already in flight; otherwise it starts one for a later call, while
    // this call still returns false.
    RequestInterstitial();
    return false;
  }
  AnalyticsManager::LogEventShowInterstitial("fill");
  EventManager::TriggerEvent(events::kShowAdLoading);
  // Set before Show, so a closed event arriving during that call is not overwritten by a late
  // true.
  m_InterstitialShowing = true;
  interstitialAd->Show();
  SetWaitingAds();
  OffMusic();
  return true;
}

bool AdsManager::IsRewardAdReady() const {
  if (!m_Provider) return true;
  return rewardBasedVideo && !m_RewardShowing && rewardBasedVideo->IsLoaded();
}

void AdsManager::ShowRewardedVideo(RewardedVideoCallback callback) {
  Log::Info("Try To Show Rewareded");
  if (!m_Provider) {
    Log::Info("No ad provider: no rewarded video");
    return;
  }
  // The callback is dropped here without running, and one kept from an earlier video stays as it
  // was.
  if (!rewardBasedVideo || m_RewardShowing || m_InterstitialShowing || !rewardBasedVideo->IsLoaded()) {
    AnalyticsManager::LogEventShowReward("no_fill");
    return;
  }
  AnalyticsManager::LogEventShowReward("fill");
  // Replaces any callback left by a video that closed without a reward, so that one can no longer
  // be paid.
  m_RewardCallback = std::move(callback);
  Log::Info("Show Rewareded");
  m_RewardShowing = true;
  rewardBasedVideo->Show();
  OffMusic();
  SetWaitingAds();
}

void AdsManager::WatchRewardedVideo(RewardedAdsPlacement placement, RewardedVideoCallback reward) {
  if (!PlaysRewardedVideos()) {
    if (reward) reward();
    return;
  }
  ShowRewardedVideo(std::move(reward));
  AnalyticsManager::LogEventWatchRewardedAds(placement);
}

// Losing focus and regaining it shows an interstitial if one is loaded. If an ad set isWaitingAds
// in between, the return only clears that mark, and the return after it can show one.
void AdsManager::OnApplicationFocus(bool focus) {
  if (!m_FocusReturnAds) return;
  // Only a return counts: the gain a window reports when it first opens is not one.
  if (!focus) {
    m_FocusLost = true;
    return;
  }
  if (!m_FocusLost) return;
  m_FocusLost = false;
  OrvikLib* lib = OrvikLib::Instance();
  if (!lib) return;
  if (lib->isWaitingAds) {
    lib->isWaitingAds = false;
    return;
  }
  lib->isWaitingAds = false;
  ShowInterstitial(false);
}

}  // namespace pim
