// The mystery box through the pointer: when it shows, what it pays and how, and its one way out per showing.
#include "rewards/ui_mystery_box.h"

#include "platform/ui/label.h"
#include "rewards/ui_panel_result.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

class MysteryBoxTest : public test::RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    for (int level = 3; level < 9; ++level) WriteLevel("0-0-" + std::to_string(level), test::kFourPieceLevel);
  }
  UIMysteryBox* box() { return static_cast<UIMysteryBox*>(ui->m_MysteryBox); }
  UIPanelResult* result() { return static_cast<UIPanelResult*>(ui->m_LevelResult); }
  // Wins level index `level`; true when the box came, false when the result came straight away.
  bool WinShowsTheBox(int level) {
    PlayLevel(level, 0);
    if (set) WaitForVideo();
    Win();
    EXPECT_TRUE(engine.RunUntil([&] { return Open("UIMysteryBox") || Open("UIPanelResult"); }, 400));
    return Open("UIMysteryBox");
  }
};

TEST_F(MysteryBoxTest, EveryFourthLevelWithAVideoReadyShowsTheBoxAndOtherWinsTheResult) {
  UseTestAds();
  EXPECT_TRUE(WinShowsTheBox(3));
  Again();
  UseTestAds();
  EXPECT_FALSE(WinShowsTheBox(4));
  Again();
  UseTestAds();
  EXPECT_TRUE(WinShowsTheBox(7));
  Again();
  // Level 8 with no video loaded (the one there was is on screen): straight to the result.
  UseTestAds();
  PlayLevel(7, 0);
  WaitForVideo();
  Win();
  AdsManager::Instance()->ShowRewardedVideo([] {});
  ASSERT_TRUE(engine.RunUntil([&] { return Open("UIMysteryBox") || Open("UIPanelResult"); }, 400));
  EXPECT_TRUE(Open("UIPanelResult")) << "the video had not loaded yet";
}

TEST_F(MysteryBoxTest, TheFirstOpeningStores100ThatLandInTenAndLaterOnesAMultipleOfTenFrom50To100) {
  ASSERT_TRUE(WinShowsTheBox(3));  // no ad provider: the reward comes at once
  EXPECT_EQ(box()->m_TextLoseIt->text(), "Lose It!");
  DoubleTap("UIMysteryBox.Open");
  EXPECT_EQ(m_Store->GetInt("coin", 0), 100) << "stored as the video pays, before the box opens";
  EXPECT_EQ(m_Store->GetInt(UIMysteryBox::kFirstTimeKey, 0), 1);
  ASSERT_TRUE(engine.RunUntil([] { return Flyer::InFlight() > 0; }, 120));
  EXPECT_EQ(Counter(), 0);
  WaitForCoins();
  ExpectCountedUp(100, 10);
  WaitFor("UIPanelResult");
  EXPECT_EQ(Steps(0), std::vector<int>{100}) << "one stored event";
  EXPECT_FALSE(Open("UIMysteryBox"));
  EXPECT_EQ(result()->sessionWinCount, 1);

  for (int round = 0; round < 4; ++round) {
    Again();
    m_Store->SetInt(UIMysteryBox::kFirstTimeKey, 1);
    ASSERT_TRUE(WinShowsTheBox(7));
    ASSERT_TRUE(Tap("UIMysteryBox.Open"));
    WaitFor("UIPanelResult");
    const int prize = Coins();
    EXPECT_TRUE(prize % 10 == 0 && prize >= 50 && prize <= 100) << prize;
    EXPECT_EQ(Steps(0), std::vector<int>{prize});
  }
}

TEST_F(MysteryBoxTest, OpenWithTheVideoGoneSinceTheBoxAppearedGoesToTheResultWithoutAPrize) {
  UseTestAds();
  ASSERT_TRUE(WinShowsTheBox(3));
  // The video was shown and closed meanwhile; the next one is still loading.
  AdsManager::Instance()->ShowRewardedVideo([] {});
  TapButton(*provider()->overlay()->rewardedClose);
  ASSERT_FALSE(AdsManager::Instance()->IsRewardAdReady());
  ASSERT_TRUE(Tap("UIMysteryBox.Open"));
  WaitFor("UIPanelResult");
  EXPECT_FALSE(Open("UIMysteryBox"));
  EXPECT_EQ(Coins(), 0);
}

TEST_F(MysteryBoxTest, AVideoClosedEarlyLeavesThankYouAndThenTheBackKeyDeclines) {
  UseTestAds();
  ASSERT_TRUE(WinShowsTheBox(3));
  ASSERT_TRUE(Tap("UIMysteryBox.Open"));
  EXPECT_EQ(box()->m_TextLoseIt->text(), "Thank You!");
  EXPECT_FALSE(box()->m_ButtonOpen->activeSelf());
  WatchVideo(false);
  EXPECT_EQ(Coins(), 0);
  Back();
  WaitFor("UIPanelResult");
  EXPECT_EQ(result()->sessionWinCount, 1);
  EXPECT_EQ(Coins(), 0);
}

// The prize is stored with the watched video, so a box switched off while it opens has paid it, and once.
TEST_F(MysteryBoxTest, ABoxSwitchedOffWhileItOpensHasPaidItsPrizeOnceWithoutCoinsFlying) {
  ASSERT_TRUE(WinShowsTheBox(3));  // no ad provider: the reward comes at once
  ASSERT_TRUE(Tap("UIMysteryBox.Open"));
  ASSERT_EQ(box()->phase(), UIMysteryBox::Phase::Opening);
  Frames(20);  // well inside the opening second
  ASSERT_EQ(Flyer::InFlight(), 0);
  EXPECT_EQ(Coins(), 100);
  box()->gameObject().SetActive(false);
  Frames(200);
  EXPECT_EQ(Flyer::InFlight(), 0);
  EXPECT_EQ(Steps(0), std::vector<int>{100}) << "paid in one step, never again";
  EXPECT_EQ(Counter(), 100);
}

// A reward that arrives after the box has gone used to be lost or to run the way out a second time.
TEST_F(MysteryBoxTest, ARewardAfterTheBoxClosedPaysThePrizeDirectlyAndTheResultComesOnce) {
  UseTestAds();
  ASSERT_TRUE(WinShowsTheBox(3));
  ASSERT_TRUE(Tap("UIMysteryBox.Open"));
  box()->LoseIt();  // the player left with "Thank You!" while the video still played
  box()->LoseIt();
  WaitFor("UIPanelResult");
  WatchVideo(true);
  WaitForCoins();
  Frames(200);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(result()->sessionWinCount, 1) << "one result, one win";
  EXPECT_EQ(PlayerProfile::Instance()->GetTotalWinCount(), 1);
  EXPECT_FALSE(Open("UIMysteryBox"));
}

}  // namespace
}  // namespace pim
