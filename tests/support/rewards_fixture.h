// The game scene with its reward panels, driven through the pointer; test ads when a test asks for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "infra/event_manager.h"
#include "platform/services/test_ad_overlay.h"
#include "platform/services/test_ad_provider.h"
#include "progress/player_profile.h"
#include "rewards/flyer.h"
#include "services/ads_manager.h"
#include "services/service_set.h"
#include "support/game_fixture.h"

namespace pim::test {

class RewardsTest : public GameTest {
 protected:
  void TearDown() override {
    engine.scene().DestroyAll(true);
    set.reset();
    GameTest::TearDown();
  }

  // Rewarded videos come from the test ad provider: they load in a second and pay after five watched.
  void UseTestAds() {
    ServiceOptions options;
    options.deployment = {};
    options.ads = AdsMode::Test;
    options.testAdFailureRate = 0;
    set = std::make_unique<ServiceSet>(options);
  }
  TestAdProvider* provider() { return set ? static_cast<TestAdProvider*>(set->ads()) : nullptr; }

  // A returning player straight in a level, with every balance change recorded from the first frame on.
  void PlayLevel(int level, int coins = 50) {
    Returning();
    m_Store->SetInt("coin", coins);
    GameOptions options;
    options.level = LevelAddress{0, 0, level};
    options.services = set.get();
    Launch(options);
    balances.clear();
    balanceListener = EventManager::Listen(events::kCoinChanged, [this] { balances.push_back(Coins()); });
  }

  int Coins() { return PlayerProfile::Instance()->GetCoin(); }
  // The steps the balance rose by since the recording began.
  std::vector<int> Steps(int from) const {
    std::vector<int> steps;
    for (int b : balances) {
      steps.push_back(b - from);
      from = b;
    }
    return steps;
  }
  void WaitForCoins() {
    ASSERT_TRUE(engine.RunUntil([] { return Flyer::InFlight() == 0; }, 300)) << "coins still in the air";
  }
  void WaitFor(const std::string& popup) {
    ASSERT_TRUE(engine.RunUntil([&] { return Open(popup); }, 400)) << popup << " never opened";
  }
  // Until a loaded video is offered again.
  void WaitForVideo() {
    ASSERT_TRUE(engine.RunUntil([] { return AdsManager::Instance()->IsRewardAdReady(); }, 300)) << "no video loaded";
  }
  // Watches the video on screen to its end (or closes it early) through the overlay's close button.
  void WatchVideo(bool toTheEnd) {
    ASSERT_TRUE(AdsManager::Instance()->rewardedShowing());
    Frames(toTheEnd ? 6 * 60 : 60);
    TapButton(*provider()->overlay()->rewardedClose);
    ASSERT_FALSE(AdsManager::Instance()->rewardedShowing());
  }
  void TapButton(const Button& b) {
    const Vec2 at = CentreOf(b);
    backend.PressAt(at);
    Frames(1);
    backend.ReleaseAt(at);
    Frames(1);
  }
  // Two taps a few frames apart on the same control.
  void DoubleTap(const std::string& id) {
    Button* b = Find(id);
    ASSERT_NE(b, nullptr) << id;
    const Vec2 at = CentreOf(*b);
    for (int i = 0; i < 2; ++i) {
      backend.PressAt(at);
      Frames(1);
      backend.ReleaseAt(at);
      Frames(2);
    }
  }

  std::unique_ptr<ServiceSet> set;
  std::vector<int> balances;
  Subscription balanceListener;
};

}  // namespace pim::test
