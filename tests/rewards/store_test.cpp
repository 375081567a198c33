// The free-coins panel through the pointer: 25 coins per watched video on its own event, and its poll.
#include "rewards/ui_store.h"

#include "platform/flow/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

class StoreTest : public test::RewardsTest {
 protected:
  UIStore* store() { return static_cast<UIStore*>(ui->m_Store); }
};

TEST_F(StoreTest, AWatchedVideoPays25InFiveStepsOnItsOwnEventEvenAfterThePanelClosed) {
  UseTestAds();
  PlayLevel(0, 0);
  int hudPings = 0;
  const Subscription pings = EventManager::Listen(events::kPingGold, [&] { ++hudPings; });
  WaitForVideo();
  ui->ShowShop();
  Frames(2);
  DoubleTap("UIStore.OnWatchForHint");
  WatchVideo(true);
  ASSERT_TRUE(Tap("UIStore.OnClose"));  // coins still in the air
  WaitClosed("UIStore");
  WaitForCoins();
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Steps(0), std::vector<int>(5, 5));
  EXPECT_EQ(hudPings, 0);
}

// Opened because a hint was short of coins, it says how many are missing, follows the coins that come in and
// says nothing once there are enough; opened from the coin counter it has nothing to say.
TEST_F(StoreTest, OpenedForAPriceItSaysHowManyCoinsAreMissingUntilThereAreEnough) {
  PlayLevel(0, 0);
  const Label& need = *store()->m_NeedText;
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  ASSERT_EQ(Topmost(), "UIStore");
  EXPECT_TRUE(need.gameObject().activeSelf());
  EXPECT_EQ(need.text(), "You need 25 more coins");
  ASSERT_TRUE(Tap("UIStore.OnWatchForHint"));  // no ad provider: 25 coins at once, in five landings
  ASSERT_TRUE(engine.RunUntil([&] { return Coins() == 10; }, 300));
  Frames(1);
  EXPECT_EQ(need.text(), "You need 15 more coins");
  WaitForCoins();
  Frames(1);
  EXPECT_FALSE(need.gameObject().activeSelf()) << "25 coins: enough for the hint";
  ASSERT_TRUE(Tap("UIStore.OnClose"));
  WaitClosed("UIStore");
  ASSERT_TRUE(Tap("UICoinBar.OnAddCoin"));
  EXPECT_EQ(Topmost(), "UIStore");
  EXPECT_FALSE(need.gameObject().activeSelf());
}

TEST_F(StoreTest, ThePollFollowsReadinessOnlyWhileTheButtonShowsAndNeverWhileThePanelIsHidden) {
  UseTestAds();
  PlayLevel(0);
  Frames(6 * 60);
  ui->ShowShop();
  Frames(1);
  EXPECT_FLOAT_EQ(store()->m_LastTimeCheck, Time::time()) << "past the first five seconds it polls on opening";
  EXPECT_TRUE(store()->m_WatchButton->interactable());

  store()->m_WatchButton->gameObject().SetActive(false);
  store()->m_WatchButton->SetInteractable(false);
  const float before = store()->m_LastTimeCheck;
  Frames(6 * 60);
  EXPECT_GT(store()->m_LastTimeCheck, before) << "the clock moves on";
  EXPECT_FALSE(store()->m_WatchButton->interactable()) << "the hidden button is left alone";

  store()->m_WatchButton->gameObject().SetActive(true);
  ui->m_Store->Hide();
  const float hidden = store()->m_LastTimeCheck;
  Frames(6 * 60);
  EXPECT_EQ(store()->m_LastTimeCheck, hidden);
}

}  // namespace
}  // namespace pim
