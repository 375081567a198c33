// The play scene with its outside services: level events reach analytics, and with test ads a banner
// stays up and a won level past the gap is followed by an interstitial closed through the pointer.
#include "platform/services/test_ad_overlay.h"
#include "platform/ui/button.h"
#include "platform/services/test_ad_provider.h"
#include "services/orvik_lib.h"
#include "services/service_set.h"
#include "support/play_fixture.h"
#include "support/screen_taps.h"

namespace pim {
namespace {

class PlayServicesTest : public test::PlayTest {
 protected:
  void Use(AdsMode ads) {
    ServiceOptions options;
    options.deployment = {};
    options.ads = ads;
    options.testAdFailureRate = 0;
    set = std::make_unique<ServiceSet>(options);
    services = set.get();
  }
  void TearDown() override {
    engine.scene().DestroyAll(true);
    set.reset();
    PlayTest::TearDown();
  }

  void Win() {
    std::vector<Block*> pieces = game->blocks();
    for (Block* b : pieces) Drag(*b, SolutionCorner(*b));
    const int before = next.advanced;
    ASSERT_TRUE(engine.RunUntil([&] { return next.advanced == before + 1; }, 300));
  }

  std::unique_ptr<ServiceSet> set;
};

TEST_F(PlayServicesTest, ClassicLevelsReachAnalyticsAndPremiumOnesDoNot) {
  Use(AdsMode::None);
  WriteLevel("0-0-1", test::kFourPieceLevel);
  WriteLevel("1-0-0", test::kFourPieceLevel);
  Build(false, true);
  Load(1, 0, 0);
  EXPECT_FALSE(log.Contains("Analytics event Play_Pack_"));
  Load(0, 0, 0);
  EXPECT_TRUE(log.Contains("Analytics event Play_Pack_0_Level_0 {}"));
  Win();
  EXPECT_TRUE(log.Contains("Analytics event Win_Level {\"Level\":0,\"Pack\":0}"));
  EXPECT_TRUE(log.Contains("Analytics event Play_Pack_0_Level_1 {}"));
}

TEST_F(PlayServicesTest, TestAdsShowABannerAndAnInterstitialAfterAWinOnceTheGapHasPassed) {
  Use(AdsMode::Test);
  WriteLevel("0-0-1", test::kFourPieceLevel);
  WriteLevel("0-0-2", test::kFourPieceLevel);
  WriteLevel("0-0-3", test::kFourPieceLevel);
  Build(false, true);
  auto* provider = static_cast<TestAdProvider*>(set->ads());
  Frames(90);
  EXPECT_TRUE(provider->BannerVisible());

  Load();
  Win();  // well inside the first minute
  EXPECT_TRUE(log.Contains("Not enough time between two ad"));
  EXPECT_FALSE(provider->InterstitialShowing());

  // A fresh player is on their first day, whose gap is two minutes, not the normal one.
  const float shownAt = OrvikLib::Instance()->m_LastTimeShowInterstitial;
  engine.RunUntil([&] { return Time::time() > shownAt + 61; }, 10000);
  Win();
  EXPECT_FALSE(provider->InterstitialShowing()) << "a minute is the gap from the second day on";
  engine.RunUntil([&] { return Time::time() > shownAt + 121; }, 10000);
  Win();
  ASSERT_TRUE(provider->InterstitialShowing());
  EXPECT_TRUE(log.Contains("Analytics event ShowInterstitial {\"Status\":\"fill\"}"));

  Frames(150);  // the close button waits two seconds
  test::TapScreen(backend, engine, test::ScreenCentreOf(provider->overlay()->interstitialClose->gameObject()));
  EXPECT_FALSE(provider->InterstitialShowing());
  EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
  // The next one loads once this one has closed.
  Frames(90);
  EXPECT_TRUE(log.Count("HandleAdLoaded event received") >= 3);
}

}  // namespace
}  // namespace pim
