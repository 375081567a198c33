// The interstitial gate on the simulated clock, the after-win decisions and the store page.
#include "services/orvik_lib.h"

#include "platform/io/application.h"
#include "services/interstitial_pacing.h"
#include "services_fixture.h"

namespace pim::test {
namespace {

class OrvikLibTest : public ServicesTest {
 protected:
  void SetUp() override {
    Build();
    LoadAll();
    profile->dailyGift().m_DayCount = 2;  // past the first day: the normal gap
    start = lib->m_LastTimeShowInterstitial;
  }
  // Shows whatever the gate lets through, then closes it so the next one can load and show.
  bool Gate(bool force = false) {
    const bool shown = lib->ShowInterstitial(force);
    if (shown) {
      provider.CloseInterstitial();
      provider.InterstitialLoaded(true);
    }
    return shown;
  }
  float start = 0;
};

TEST_F(OrvikLibTest, GapHoldsBackInterstitialsAndMovesOnlyWhenOneShows) {
  // The gap is 60 seconds here, so 59 is refused and 61 passes.
  RunTo(start + 59);
  EXPECT_FALSE(Gate());
  EXPECT_TRUE(log.Contains("Not enough time between two ad"));
  RunTo(start + 61);
  EXPECT_TRUE(Gate());
  const float shownAt = lib->m_LastTimeShowInterstitial;
  // Frames are 0.1 seconds long, so a show can land up to one step after the time asked for; 0.11
  // leaves room for that step.
  EXPECT_NEAR(shownAt, start + 61, 0.11f);
  // This is 100 seconds after start but only about 39 after the show, so the refusal proves that
  // the gap now counts from the show.
  RunTo(start + 100);
  EXPECT_FALSE(Gate());

  // Nothing loaded: refused by the front, clock unchanged, so the next request may try at once.
  RunTo(shownAt + 61);
  provider.interstitial->loaded = false;
  EXPECT_FALSE(Gate());
  EXPECT_EQ(lib->m_LastTimeShowInterstitial, shownAt);
}

TEST_F(OrvikLibTest, ForcedRequestSkipsTheGapAndMovesTheClock) {
  RunTo(start + 5);
  EXPECT_TRUE(Gate(true));
  EXPECT_TRUE(log.Contains("Ad Force to show"));
  EXPECT_EQ(log.Count("Show Ad"), 0);
  EXPECT_NEAR(lib->m_LastTimeShowInterstitial, start + 5, 0.11f);
}

// The day counter reads 1 all through the first day (0 only before it was first counted): both are the first day.
TEST_F(OrvikLibTest, OnTheFirstDayTheGapIsTheDayOneGap) {
  for (int day : {0, 1}) {
    SCOPED_TRACE(day);
    profile->dailyGift().m_DayCount = day;
    lib->m_LastTimeShowInterstitial = start = Time::time();
    RunTo(start + 61);
    EXPECT_FALSE(Gate()) << "the normal gap of 60 s is not enough on the first day";
    RunTo(start + 121);
    EXPECT_TRUE(Gate());
  }
}

// A first-day player with a remote gap of 5 s and a day-1 gap of 90 s; the gap must be strictly exceeded.
TEST(InterstitialPacing, TheDayOneGapHoldsOnTheFirstDayAndEachGapIsStrictlyExceeded) {
  AdsConfig config;
  config.minTimeToShowAds = 5;
  config.minTimeToShowAdsDay1 = 90;
  struct Case {
    int day;
    float now;
    bool passed;
  };
  const Case cases[] = {
      {1, 18, false}, {1, 100, false}, {1, 100.01f, true},  // shown at 10: day 1 waits 90 s, not 5
      {0, 100, false}, {0, 100.01f, true},
      {2, 15, false}, {2, 15.01f, true}, {7, 15.01f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GapPassed(c.now, 10, InterstitialGap(config, c.day)), c.passed) << "day " << c.day << " at " << c.now;
  }
}

TEST(InterstitialPacing, AfterWinPlanFollowsDayWinsAndGift) {
  using S = AfterWinPlan::Step;
  struct Case {
    int day, wins;
    bool firstOnDay2, gift;
    AfterWinPlan plan;
  };
  // Pairs of rows differ in one input. On day 1, win 3, a waiting gift turns {Paced, None} into
  // {DailyGift, None}; on day 1, win 2, the gift is ignored and the plan stays {Paced, None}.
  const Case cases[] = {
      {2, 1, true, false, {S::Forced, S::None}},   {2, 2, true, false, {S::Paced, S::None}},
      {2, 1, false, false, {S::Paced, S::None}},   {5, 4, true, true, {S::Paced, S::DailyGift}},
      {1, 1, true, false, {S::Paced, S::None}},    {1, 2, true, true, {S::Paced, S::None}},
      {1, 3, true, true, {S::DailyGift, S::None}}, {1, 3, true, false, {S::Paced, S::None}},
      {1, 4, true, true, {S::DailyGift, S::Paced}}, {0, 4, true, false, {S::Paced, S::Paced}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlanAfterWin(c.day, c.wins, c.firstOnDay2, c.gift), c.plan) << "day " << c.day << " wins " << c.wins;
  }
}

TEST_F(OrvikLibTest, OnTheSecondDayTheFirstWinOfARunShowsOneAtOnce) {
  profile->dailyGift().m_DayCount = 2;
  RunTo(start + 5);
  lib->ShowInterstitialAfterWin(1, {});
  EXPECT_EQ(CountOf(journal, "interstitial show"), 1);
  provider.CloseInterstitial();
  provider.InterstitialLoaded(true);
  // A fresh ad is loaded and the clock has just moved, so only the gap holds this paced request
  // back and the count stays at 1.
  lib->ShowInterstitialAfterWin(2, {});
  EXPECT_EQ(CountOf(journal, "interstitial show"), 1);
}

TEST_F(OrvikLibTest, DailyGiftTakesTheAdsPlaceOnlyWhenThereIsAPopupForIt) {
  profile->dailyGift().m_DayCount = 1;  // the gift takes an ad's place on the first day
  profile->dailyGift().m_IsNewGift = true;
  RunTo(start + 121);
  lib->ShowInterstitialAfterWin(3, {});  // no popup: the gift stays waiting, the paced ad shows
  EXPECT_TRUE(profile->dailyGift().HasNewGift());
  EXPECT_EQ(CountOf(journal, "interstitial show"), 1);
  int popups = 0;
  lib->ShowInterstitialAfterWin(3, [&] { ++popups; });
  EXPECT_EQ(popups, 1);
  EXPECT_FALSE(profile->dailyGift().HasNewGift());
}

TEST_F(OrvikLibTest, ConfigLineWritesNumbersInShortestForm) {
  lib->UpdateAdsConfig();
  EXPECT_TRUE(log.Contains("AdConfig Time: 60Level: 3Avoid: 0 Day 1: 120 First Inter Day2: 1"));
  EXPECT_EQ(ShortestDecimal(2.5f), "2.5");
  EXPECT_EQ(ShortestDecimal(60.0f), "60");
}

TEST_F(OrvikLibTest, StorePageOpensOnlyAnHttpsLinkAndMarksThePlayerAway) {
  std::vector<std::string> opened;
  bool launcherWorks = true;
  Application::SetUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return launcherWorks;
  });
  lib->m_StoreLink = "https://store.example/pimlaro";
  EXPECT_TRUE(lib->OpenStoreRating());
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/pimlaro"});
  EXPECT_TRUE(lib->isWaitingAds);

  lib->isWaitingAds = false;
  for (const char* link : {"", "http://store.example/pimlaro", "javascript:alert(1)"}) {
    lib->m_StoreLink = link;
    EXPECT_FALSE(lib->OpenStoreRating()) << link;
  }
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(lib->isWaitingAds);

  launcherWorks = false;
  lib->m_StoreLink = "https://store.example/pimlaro";
  EXPECT_FALSE(lib->OpenStoreRating());
  EXPECT_FALSE(lib->isWaitingAds);
  Application::SetUrlLauncher({});
}

}  // namespace
}  // namespace pim::test
