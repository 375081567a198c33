// The free-coins panel through the pointer: 25 coins per watched video, and its poll.
#include "rewards/ui_store.h"

#include "platform/flow/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

// Opens the free-coins panel over a running level and checks both its payout and its readiness
// poll. The payout test follows a watched video through closing the panel to the last coin
// landing, using the balances recorded by the fixture. The poll test reads the panel's last check
// time to tell whether polling ran, and the watch button's state to tell whether it acted.
class StoreTest : public test::RewardsTest {
 protected:
  UIStore* store() { return static_cast<UIStore*>(ui->m_Store); }
};

TEST_F(StoreTest, AWatchedVideoStores25AtOnceThatLandInFiveEvenAfterThePanelClosed) {
  UseTestAds();
  PlayLevel(0, 0);
  WaitForVideo();
  ui->ShowShop();
  Frames(2);
  DoubleTap("UIStore.OnWatchForHint");
  WatchVideo(true);
  EXPECT_EQ(m_Store->GetInt("coin", 0), 25) << "stored before any coin lands";
  ASSERT_TRUE(Tap("UIStore.OnClose"));  // coins still in the air
  WaitClosed("UIStore");
  WaitForCoins();
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Steps(0), std::vector<int>{25});
  EXPECT_EQ(Counter(), 25);
}

// Opened because a hint was short of coins, it says how many are missing, follows the balance and says
// nothing once there are enough; opened from the coin counter it has nothing to say.
TEST_F(StoreTest, OpenedForAPriceItSaysHowManyCoinsAreMissingUntilThereAreEnough) {
  PlayLevel(0, 0);
  const Label& need = *store()->m_NeedText;
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  ASSERT_EQ(Topmost(), "UIStore");
  EXPECT_TRUE(need.gameObject().activeSelf());
  EXPECT_EQ(need.text(), "You need 25 more coins");
  m_Store->SetInt("coin", 10);  // coins from elsewhere, a flight landing say
  Frames(1);
  EXPECT_EQ(need.text(), "You need 15 more coins");
  ASSERT_TRUE(Tap("UIStore.OnWatchForHint"));  // no ad provider: 25 coins at once
  Frames(1);
  EXPECT_FALSE(need.gameObject().activeSelf()) << "35 coins: enough for the hint";
  ASSERT_TRUE(Tap("UIStore.OnClose"));
  WaitClosed("UIStore");
  ASSERT_TRUE(Tap("UICoinBar.OnAddCoin"));
  EXPECT_EQ(Topmost(), "UIStore");
  EXPECT_FALSE(need.gameObject().activeSelf());
}

// A greyed watch button says why, clear of its icon: a countdown to the next check after a reward, and
// "Loading…" while no video is ready.
TEST_F(StoreTest, ARestingWatchButtonSaysWhy) {
  UseTestAds();
  PlayLevel(0, 0);
  WaitForVideo();
  ui->ShowShop();
  Frames(2);
  auto words = [&] { return Find("UIStore.OnWatchForHint")->gameObject().GetComponentInChildren<Label>()->text(); };
  const std::string offer = words();
  ASSERT_TRUE(Tap("UIStore.OnWatchForHint"));
  WatchVideo(true);
  std::vector<std::string> said{std::string(words())};
  ASSERT_TRUE(engine.RunUntil([&] {
    if (said.back() != words()) said.push_back(words());
    return Find("UIStore.OnWatchForHint")->IsInteractable();
  }, 6 * 60));
  Frames(1);
  if (said.back() != words()) said.push_back(words());
  ASSERT_GE(said.size(), 2u);
  for (std::size_t i = 0; i + 1 < said.size(); ++i) EXPECT_TRUE(said[i].starts_with("      Ready in ")) << said[i];
  EXPECT_EQ(said.back(), offer);

  Again();
  UseTestAds(1);  // no video ever loads
  PlayLevel(0, 0);
  Frames(6 * 60);
  ui->ShowShop();
  Frames(2);
  EXPECT_FALSE(Find("UIStore.OnWatchForHint")->IsInteractable());
  EXPECT_EQ(words(), "      Loading…");
}

TEST_F(StoreTest, ThePollFollowsReadinessOnlyWhileTheButtonShowsAndNeverWhileThePanelIsHidden) {
  UseTestAds();
  PlayLevel(0);
  Frames(6 * 60);
  ui->ShowShop();
  Frames(1);
  EXPECT_FLOAT_EQ(store()->m_LastTimeCheck, Time::time()) << "past the first five seconds it polls on opening";
  EXPECT_TRUE(store()->m_WatchButton->interactable());

  // A video is ready, so a poll that touched the button would switch it back on; staying off shows
  // it was skipped.
  store()->m_WatchButton->gameObject().SetActive(false);
  store()->m_WatchButton->SetInteractable(false);
  const float before = store()->m_LastTimeCheck;
  Frames(6 * 60);
  EXPECT_GT(store()->m_LastTimeCheck, before) << "the clock moves on";
  EXPECT_FALSE(store()->m_WatchButton->interactable()) << "the hidden button is left alone";

  // The button is shown again first, so only the hidden panel can explain the clock standing
  // still.
  store()->m_WatchButton->gameObject().SetActive(true);
  ui->m_Store->Hide();
  const float hidden = store()->m_LastTimeCheck;
  Frames(6 * 60);
  EXPECT_EQ(store()->m_LastTimeCheck, hidden);
}

}  // namespace
}  // namespace pim
