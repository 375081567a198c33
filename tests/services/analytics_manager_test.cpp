// The game's analytics events: names, parameters, and what a missing front does.
#include "services/analytics_manager.h"

#include "services_fixture.h"

namespace pim::test {
namespace {

using AnalyticsManagerTest = ServicesTest;

// Calls the static event functions and compares the journal, where the fixture records each event
// as text. It is cleared after Build so that only these calls count. The whole list is compared,
// so the eight calls must leave exactly seven entries in order, the level 20 play being the one
// that sends nothing.
TEST_F(AnalyticsManagerTest, EachOperationSendsItsEvent) {
  Build(false);
  journal.clear();
  AnalyticsManager::LogEventPlayLevel(0, 19);
  AnalyticsManager::LogEventPlayLevel(3, 20);  // level 20 and above send nothing
  AnalyticsManager::LogEventPlayLevel(3, 12);
  AnalyticsManager::LogEventWinLevel(2, 45);
  AnalyticsManager::LogEventWatchRewardedAds(RewardedAdsPlacement::MYSTERY_BOX);
  AnalyticsManager::LogEventShowInterstitial("fill");
  AnalyticsManager::LogEventShowReward("no_fill");
  AnalyticsManager::LogEvent("Custom", "Score", 2.5);
  EXPECT_EQ(journal, (Journal{"event Play_Pack_0_Level_19 =0", "event Play_Pack_3_Level_12 =0",
                              "event Win_Level Pack=2 Level=45", "event WatchRewardedAd Placement=MYSTERY_BOX",
                              "event ShowInterstitial Status=fill", "event ShowReward Status=no_fill",
                              "event Custom Score=2.500000"}));
}

// Build is not called here, so no front exists. The call must still return normally, and the error
// names the lost event.
TEST_F(AnalyticsManagerTest, WithoutTheFrontEventsAreDroppedWithAnError) {
  Frames(1);
  AnalyticsManager::LogEventWinLevel(0, 0);
  EXPECT_TRUE(log.ContainsError("No RemoteServices in the scene: analytics event Win_Level dropped"));
}

}  // namespace
}  // namespace pim::test
