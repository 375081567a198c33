// The daily reward popup through the pointer: the week's looks for a day count, today's coins stored at the
// claim and flown home in five landings, one claim per showing, the back key claiming as OK does, and a gift
// left unclaimed owed at the next launch.
#include "rewards/ui_daily_reward.h"

#include "platform/io/calendar.h"
#include "platform/io/culture.h"
#include "platform/ui/label.h"
#include "rewards/ui_gift_box.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

class DailyRewardTest : public test::RewardsTest {
 protected:
  UIDailyReward* popup() { return static_cast<UIDailyReward*>(ui->m_DailyGift); }
  void ShowOn(int dayCount) {
    PlayerProfile::Instance()->dailyGift().m_DayCount = dayCount;
    ui->ShowDailyGift();
    Frames(1);
  }
  // The week as looks: P past, C current, F future.
  std::string Week() {
    std::string week;
    for (UIGiftBox* box : popup()->m_UIGiftBoxes)
      week += box->look() == UIGiftBox::Look::Past ? 'P' : box->look() == UIGiftBox::Look::Current ? 'C' : 'F';
    return week;
  }
  // It closes itself two seconds after the claim, then plays its closing.
  void WaitGone() { ASSERT_TRUE(engine.RunUntil([&] { return !Open("UIDailyReward"); }, 240)); }
  bool Shown(UIGiftBox* box, const char* child) { return box->transform().Find(child)->gameObject().activeSelf(); }
};

// OK stores the day's coins with the day counter at once; the five coins bring them onto the counter.
TEST_F(DailyRewardTest, TheWeekShowsPastTodayAndComingDaysAndOKStoresTodaysAmountThatLandsInFive) {
  struct Case {
    int dayCount;
    const char* week;
    int amount;
  };
  const Case cases[] = {{1, "CFFFFFF", 5},  {2, "PCFFFFF", 10}, {7, "PPPPPPC", 100}, {8, "CFFFFFF", 5},
                        {14, "PPPPPPC", 100}, {15, "CFFFFFF", 5}, {0, "CFFFFFF", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dayCount);
    PlayLevel(0, 0);
    ShowOn(c.dayCount);
    EXPECT_EQ(Week(), c.week);
    UIGiftBox* seven = popup()->m_UIGiftBoxes[6];
    EXPECT_EQ(seven->transform().Find("TextDay")->gameObject().GetComponent<Label>()->text(), "Day 7");
    EXPECT_EQ(seven->transform().Find("TextAmount")->gameObject().GetComponent<Label>()->text(), "100");
    DoubleTap("UIDailyReward.OnOK");
    EXPECT_EQ(m_Store->GetInt("coin", -1), c.amount) << "stored before any coin lands";
    EXPECT_EQ(m_Store->GetInt("DailyGiftCurrentDay", -1), std::max(1, c.dayCount)) << "with the day counter";
    EXPECT_EQ(Counter(), 0);
    WaitForCoins();
    ExpectCountedUp(c.amount, c.amount / 5);
    WaitGone();
    EXPECT_EQ(Coins(), c.amount);
    EXPECT_EQ(Steps(0), std::vector<int>{c.amount}) << "one stored event";
    Again();
  }
}

// On the main menu the counter is hidden; it shows while the day's coins fly into it, and goes with the last.
TEST_F(DailyRewardTest, TheCoinsFlyIntoACounterThatShowsOverTheMenuWhileTheyAreInTheAir) {
  Returning();
  Launch();
  ASSERT_EQ(ui->screen(), ScreenState::MainMenu);
  ASSERT_FALSE(ui->m_CoinBar->IsShowing());
  ShowOn(2);
  ASSERT_TRUE(Tap("UIDailyReward.OnOK"));
  Frames(1);
  EXPECT_TRUE(ui->m_CoinBar->IsShowing());
  WaitForCoins();
  Frames(1);
  EXPECT_EQ(Coins(), 60);
  EXPECT_FALSE(ui->m_CoinBar->IsShowing()) << "the menu keeps its counter hidden again";
}

// Past days are ticked; today's box gets its tick with the claim.
TEST_F(DailyRewardTest, EachLookShowsItsOwnPartsOfTheBoxAndTodaysTickComesWithTheClaim) {
  PlayLevel(0);
  ShowOn(3);
  struct Row {
    int day;
    bool img1, img2, img3, check;
  };
  for (const Row& r : {Row{1, true, false, true, true}, Row{3, false, true, false, false}, Row{5, true, false, false, false}}) {
    UIGiftBox* box = popup()->m_UIGiftBoxes[static_cast<std::size_t>(r.day - 1)];
    EXPECT_EQ(Shown(box, "Img1"), r.img1) << r.day;
    EXPECT_EQ(Shown(box, "Img2"), r.img2) << r.day;
    EXPECT_EQ(Shown(box, "Img3"), r.img3) << r.day;
    EXPECT_EQ(Shown(box, "ImageCheck"), r.check) << r.day;
  }
  ASSERT_TRUE(Tap("UIDailyReward.OnOK"));
  EXPECT_TRUE(Shown(popup()->m_UIGiftBoxes[2], "ImageCheck"));
  EXPECT_FALSE(Shown(popup()->m_UIGiftBoxes[3], "ImageCheck"));
  WaitGone();
  ShowOn(4);  // the next day's showing: yesterday ticked as past, today waiting for its claim
  EXPECT_TRUE(Shown(popup()->m_UIGiftBoxes[2], "ImageCheck"));
  EXPECT_FALSE(Shown(popup()->m_UIGiftBoxes[3], "ImageCheck"));
}

// The back key used to close the popup and lose the day's coins, the gift being marked shown already.
TEST_F(DailyRewardTest, TheBackKeyClaimsTheDaysCoinsAsOKDoes) {
  PlayLevel(0, 0);
  ShowOn(2);
  engine.RunUntil([&] { return !Appearing(); }, 60);
  Back();
  Back();
  WaitGone();
  WaitForCoins();
  EXPECT_EQ(Coins(), 10);
}

// Closing the game before Claim used to lose the day's gift: the counter had moved on at launch.
TEST_F(DailyRewardTest, ADaysGiftLeftUnclaimedIsOwedAtTheNextLaunchUntilClaimPaysIt) {
  Returning();
  m_Store->SetInt("coin", 0);
  m_Store->SetInt("DailyGiftCurrentDay", 1);
  m_Store->SetString("DailyGiftLastDay", Culture::Current().FormatGeneral(Calendar::Midnight(Date{2026, 12, 17})));
  Calendar::SetTodayForTesting(Date{2026, 12, 18});
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    Launch();
    WaitFor("UIDailyReward");
    EXPECT_EQ(popup()->m_UIGiftBoxes[1]->look(), UIGiftBox::Look::Current) << "day 2's box";
  }
  ASSERT_TRUE(Tap("UIDailyReward.OnOK"));
  EXPECT_EQ(m_Store->GetInt("coin", 0), 10);
  EXPECT_EQ(m_Store->GetInt("DailyGiftCurrentDay", 0), 2);
  Launch();
  Frames(30);
  EXPECT_FALSE(Open("UIDailyReward")) << "paid: nothing owed until tomorrow";
  EXPECT_EQ(Coins(), 10);
  Calendar::SetTodayForTesting(std::nullopt);
}

TEST_F(DailyRewardTest, OnDayOneAWaitingGiftOpensAtTheThirdWinsNextInsteadOfAnInterstitial) {
  WriteLevel("0-0-3", test::kFourPieceLevel);
  PlayLevel(0, 0);
  DailyGift& gift = PlayerProfile::Instance()->dailyGift();
  gift.m_DayCount = 1;
  gift.m_IsNewGift = true;
  for (int win = 1; win <= 3; ++win) {
    SCOPED_TRACE(win);
    Win();
    WaitFor("UIPanelResult");
    ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
    EXPECT_EQ(Open("UIDailyReward"), win == 3);
  }
  EXPECT_FALSE(gift.HasNewGift()) << "marked shown";
  ASSERT_TRUE(Tap("UIDailyReward.OnOK"));
  WaitGone();
  WaitForCoins();
  EXPECT_EQ(Coins(), 5);
}

}  // namespace
}  // namespace pim
