// The game scene with its reward panels, driven through the pointer; test ads when a test asks for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "infra/event_manager.h"
#include "platform/services/test_ad_overlay.h"
#include "platform/services/test_ad_provider.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "rewards/flyer.h"
#include "rewards/ui_coin_bar.h"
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
  // A failure rate of 1 means no video ever loads.
  void UseTestAds(double failureRate = 0) {
    ServiceOptions options;
    options.deployment = {};
    options.ads = AdsMode::Test;
    options.testAdFailureRate = failureRate;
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
  // The coin counter's figure.
  int Counter() { return std::stoi(static_cast<UICoinBar*>(ui->m_CoinBar)->m_TextCoin->text()); }
  // The steps the stored balance rose by since the recording began.
  std::vector<int> Steps(int from) const {
    std::vector<int> steps;
    for (int b : balances) {
      steps.push_back(b - from);
      from = b;
    }
    return steps;
  }
  // Until every coin has landed and the counter has caught up, noting each figure it showed on the way.
  void WaitForCoins() {
    shown = {Counter()};
    auto note = [&] {
      if (Counter() != shown.back()) shown.push_back(Counter());
    };
    ASSERT_TRUE(engine.RunUntil([&] { return note(), Flyer::InFlight() == 0; }, 300)) << "coins still in the air";
    Frames(1);
    note();
  }
  // The last WaitForCoins saw the counter count amount up as coins of share each landed (some in one frame).
  void ExpectCountedUp(int amount, int share) {
    ASSERT_GE(shown.size(), 3u) << "the counter jumped instead of counting up";
    EXPECT_EQ(shown.back() - shown.front(), amount);
    for (std::size_t i = 1; i < shown.size(); ++i) {
      const int rise = shown[i] - shown[i - 1];
      EXPECT_TRUE(rise > 0 && rise % share == 0) << "a rise of " << rise;
    }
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
  std::vector<int> balances;  // the stored balance at each "CoinChanged"
  Subscription balanceListener;
  std::vector<int> shown;
};

}  // namespace pim::test
