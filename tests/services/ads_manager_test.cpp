// The ad front driven by a scripted SDK on the simulated clock.
#include "services/ads_manager.h"

#include "services_fixture.h"

namespace pim::test {
namespace {

using AdsManagerTest = ServicesTest;

TEST_F(AdsManagerTest, StartInitialisesAndRequestsAllThreeWithTheTestDevice) {
  Build();
  EXPECT_TRUE(InOrder(journal, {"init app-id", "banner size 100", "banner load", "interstitial load", "video load"}));
  EXPECT_TRUE(log.Contains("Banner Height: 100"));
  EXPECT_EQ(provider.lastRequest.testDevices, std::vector<std::string>{"device-1"});
  provider.BannerLoaded(true);
  EXPECT_EQ(journal.back(), "banner show");
}

TEST_F(AdsManagerTest, FailedBannerIsRecreatedFiveSecondsAfterEachFailure) {
  Build();
  for (int failure = 1; failure <= 3; ++failure) {
    const float failedAt = Time::time();
    provider.BannerLoaded(false);
    RunTo(failedAt + 4.5f);
    EXPECT_EQ(provider.bannersMade, failure) << failure;
    RunTo(failedAt + 5.5f);
    EXPECT_EQ(provider.bannersMade, failure + 1) << failure;
  }
  EXPECT_EQ(log.Count("Banner Height: 100"), 4);
  EXPECT_EQ(CountOf(journal, "banner size 100"), 4);
  EXPECT_EQ(CountOf(journal, "banner destroyed"), 3);
}

TEST_F(AdsManagerTest, InterstitialWithNothingLoadedIsRefusedAndReportedNoFill) {
  Build();
  EXPECT_FALSE(ads->ShowInterstitial());
  EXPECT_TRUE(log.Contains("Add not loaded"));
  EXPECT_EQ(journal.back(), "event ShowInterstitial Status=no_fill");
  // The load in flight is left alone: no second request, nothing destroyed.
  EXPECT_FALSE(ads->ShowInterstitial());
  EXPECT_EQ(provider.interstitialsMade, 1);
  EXPECT_EQ(CountOf(journal, "interstitial load"), 1);
}

TEST_F(AdsManagerTest, ShownInterstitialStaysUntilClosedAndTheNextLoadsAfter) {
  Build();
  LoadAll();
  journal.clear();
  EXPECT_TRUE(ads->ShowInterstitial());
  EXPECT_EQ(journal, (Journal{"event ShowInterstitial Status=fill", "[ShowAdLoading]", "interstitial show",
                              "music off"}));
  EXPECT_TRUE(lib->isWaitingAds);
  // Asking for the next one while it shows must not take it off the screen.
  ads->RequestInterstitial();
  EXPECT_FALSE(ads->ShowInterstitial());
  EXPECT_EQ(provider.interstitialsMade, 1);
  journal.clear();
  provider.CloseInterstitial();
  EXPECT_EQ(journal, (Journal{"[InterstitialAdClosed]", "music on", "interstitial destroyed", "interstitial load"}));
  EXPECT_EQ(provider.interstitialsMade, 2);
  EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
}

TEST_F(AdsManagerTest, FailuresOfflineKeepOneRetryAndOneLoadPerKind) {
  Build();
  provider.InterstitialLoaded(false);
  // No-fill shows while the retry waits start one load, not one each.
  for (int i = 0; i < 5; ++i) ads->ShowInterstitial();
  EXPECT_EQ(provider.interstitialsMade, 2);
  provider.InterstitialLoaded(false);
  provider.VideoLoaded(false);
  provider.VideoLoaded(false);
  EXPECT_TRUE(ads->retryPending(AdsManager::kInterstitial));
  RunTo(Time::time() + 10.5f);
  EXPECT_EQ(provider.interstitialsMade, 3);
  EXPECT_EQ(CountOf(journal, "video load"), 2);
  // A freshly loaded ad is not thrown away by a late retry.
  provider.InterstitialLoaded(true);
  RunTo(Time::time() + 21);
  EXPECT_EQ(provider.interstitialsMade, 3);
  EXPECT_EQ(CountOf(journal, "loaded interstitial destroyed"), 0);
}

TEST_F(AdsManagerTest, RewardComesOnlyWhenEarnedAndOnlyOnce) {
  Build();
  LoadAll();
  int first = 0, second = 0;
  // Closed before the end: nothing paid, the video reloads and the music returns.
  ads->ShowRewardedVideo([&] { ++first; });
  journal.clear();
  provider.CloseVideo();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(journal, (Journal{"video load", "music on"}));

  provider.VideoLoaded(true);
  ads->ShowRewardedVideo([&] { ++first; });
  provider.Reward();
  provider.Reward();  // a repeated event pays nothing more
  provider.CloseVideo();
  provider.VideoLoaded(true);
  ads->ShowRewardedVideo([&] { ++second; });
  provider.Reward();
  provider.CloseVideo();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(CountOf(journal, "event ShowReward Status=fill"), 2);  // the first was cleared with the journal
}

TEST_F(AdsManagerTest, NoVideoLoadedMeansNoFillAndNoCallback) {
  Build();
  bool paid = false;
  EXPECT_FALSE(ads->IsRewardAdReady());
  ads->WatchRewardedVideo(RewardedAdsPlacement::ENDGAME, [&] { paid = true; });
  EXPECT_FALSE(paid);
  EXPECT_TRUE(InOrder(journal, {"event ShowReward Status=no_fill", "event WatchRewardedAd Placement=ENDGAME"}));
  EXPECT_EQ(CountOf(journal, "video load"), 1);  // no new load from a refused show
}

TEST_F(AdsManagerTest, WithoutAProviderWatchButtonsPayAtOnceAndSendNoAdEvents) {
  Build(false);
  bool paid = false;
  EXPECT_TRUE(ads->IsRewardAdReady());
  ads->WatchRewardedVideo(RewardedAdsPlacement::SHOP, [&] { paid = true; });
  EXPECT_TRUE(paid);
  bool bare = false;
  ads->ShowRewardedVideo([&] { bare = true; });
  EXPECT_FALSE(bare);
  EXPECT_FALSE(ads->ShowInterstitial());
  for (const std::string& entry : journal) EXPECT_EQ(entry.rfind("event ", 0), std::string::npos) << entry;
}

TEST_F(AdsManagerTest, AnalyticsTroubleNeverStopsAnAd) {
  Build();
  LoadAll();
  analytics.mode = RecordingAnalytics::Mode::Throws;
  EXPECT_TRUE(ads->ShowInterstitial());
  analytics.mode = RecordingAnalytics::Mode::Fails;
  provider.CloseInterstitial();
  bool paid = false;
  ads->ShowRewardedVideo([&] { paid = true; });
  provider.Reward();
  EXPECT_TRUE(paid);
  EXPECT_TRUE(log.ContainsError("not recorded: service exploded"));
  EXPECT_TRUE(log.ContainsError("not recorded: service down"));
}

TEST_F(AdsManagerTest, ReturningToTheGameShowsAnInterstitialUnlessTheGameSentThePlayerAway) {
  Build();
  LoadAll();
  backend.SetFocus(true);  // the gain a window reports when it opens is no return
  Frames(1);
  EXPECT_EQ(CountOf(journal, "interstitial show"), 0);

  ads->ShowInterstitial();
  provider.CloseInterstitial();
  provider.InterstitialLoaded(true);
  for (bool focused : {false, true}) {
    backend.SetFocus(focused);
    Frames(1);
  }
  EXPECT_EQ(CountOf(journal, "interstitial show"), 1);
  EXPECT_FALSE(lib->isWaitingAds);

  // Home button and back: one shows, and the gate's clock is left alone.
  const float clock = lib->m_LastTimeShowInterstitial;
  for (bool focused : {false, true}) {
    backend.SetFocus(focused);
    Frames(1);
  }
  EXPECT_EQ(CountOf(journal, "interstitial show"), 2);
  EXPECT_EQ(lib->m_LastTimeShowInterstitial, clock);
}

}  // namespace
}  // namespace pim::test
