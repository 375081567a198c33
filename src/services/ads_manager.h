// The ad front: keeps one banner up and one interstitial and one rewarded video loaded, reloads them after
// use or failure, shows them when asked, and shows an interstitial when the player comes back to the game.
//
// For the screens that call in (HUD, result panel, mystery box, free-coins panel):
//  - A watch button is offered or enabled only while IsRewardAdReady() (poll it, e.g. every 5 s). With no
//    ad provider (desktop and web without --ads test) it is always true: the reward comes without a video.
//  - On press: play the button sound, then WatchRewardedVideo(placement, reward). With a provider it shows
//    the video and logs "WatchRewardedAd"; reward runs once, only when the video was watched to the end.
//    Without one, reward runs at once and no ad event is sent. (ShowRewardedVideo(callback) is the bare
//    call: it never runs the callback without a watched video, so it never pays on a desktop build.)
//  - The screen flow listens for "ShowAdLoading" (show the loading cover) and "InterstitialAdClosed" (hide
//    it), and implements BannerSpace: SetBannerSize(pixels) comes once per banner created.
//  - The sound manager implements MusicControl: OffMusic when a full-screen ad starts, OnMusic when it closes.
//  - Interstitials after a won level go through OrvikLib's gate, never straight here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "infra/singleton.h"
#include "platform/flow/inplace_function.h"
#include "platform/services/ad_provider.h"
#include "services/ad_hooks.h"
#include "services/rewarded_ads_placement.h"

namespace pim {

struct AdUnits {
  std::string appId, banner, interstitial, rewarded, testDevice;
};

class AdsManager : public Singleton<AdsManager> {
 public:
  using RewardedVideoCallback = std::function<void()>;
  static constexpr float kBannerRetrySeconds = 5;
  static constexpr float kRetrySeconds = 10;

  // Wired by the scene layout. No provider: no ads at all, and watch buttons grant at once.
  AdProvider* m_Provider = nullptr;
  BannerSpace* m_BannerSpace = nullptr;
  MusicControl* m_Music = nullptr;
  AdUnits m_Units;
  // Show an interstitial when the player returns to the game (the Android path, and the test provider).
  bool m_FocusReturnAds = false;

  // Initialises the provider, requests the banner and the interstitial, hooks the rewarded video, loads it.
  void Start() override;
  void OnApplicationFocus(bool focus) override;
  // A banner's height follows the screen's width: the banner space hears the new one.
  void OnScreenResize(int width, int height) override;
  void OnDestroy() override;

  // Each starts a load only when none is in flight, none is loaded and none of its kind is on screen.
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardAd();

  void ShowBanner();
  // Shows the loaded interstitial now: false (and a new load) when none is loaded. force changes nothing.
  bool ShowInterstitial(bool force = false);
  bool IsRewardAdReady() const;
  // Shows the loaded video; callback runs once, when the reward is earned. No video: nothing happens.
  void ShowRewardedVideo(RewardedVideoCallback callback);
  // The whole watch-button contract in one call (see the top of this file).
  void WatchRewardedVideo(RewardedAdsPlacement placement, RewardedVideoCallback reward);
  bool PlaysRewardedVideos() const { return m_Provider != nullptr; }

  bool interstitialShowing() const { return m_InterstitialShowing; }
  bool rewardedShowing() const { return m_RewardShowing; }
  bool retryPending(int kind) const { return m_RetryPending[kind]; }
  enum Kind { kBanner = 0, kInterstitial = 1, kRewarded = 2 };

 private:
  AdRequest Request() const;
  void ScheduleRetry(Kind kind, float seconds);
  void HookRewardedVideo();
  void OffMusic();
  void OnMusic();
  void SetWaitingAds();

  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<InterstitialAd> interstitialAd;
  RewardedVideo* rewardBasedVideo = nullptr;
  RewardedVideoCallback m_RewardCallback;

  bool m_BannerLoading = false, m_BannerLoaded = false;
  bool m_InterstitialLoading = false, m_InterstitialShowing = false;
  bool m_RewardLoading = false, m_RewardShowing = false;
  bool m_RetryPending[3] = {false, false, false};
  bool m_FocusLost = false;
};

}  // namespace pim
