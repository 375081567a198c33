// The result panel through the pointer: the count ends on the true percentage, Next moves on once per result
// (after the 80th level to pack selection), the review prompt's rule, a video for 50 coins.
#include "rewards/ui_panel_result.h"

#include <cmath>

#include "platform/flow/time.h"
#include "platform/ui/label.h"
#include "puzzle/tile.h"
#include "rewards/decorations.h"
#include "rewards/ui_ingame.h"
#include "rewards/watch_caption.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

class ResultTest : public test::RewardsTest {
 protected:
  UIPanelResult* result() { return static_cast<UIPanelResult*>(ui->m_LevelResult); }
  std::string Percentage() { return result()->m_PercentageText->text(); }
  // Wins the level on screen and waits for the panel's count and watch button to settle.
  void WinToTheResult() {
    Win();
    WaitFor("UIPanelResult");
    Frames(90);
  }
  // Test ads, and the second level won from no coins once a video has loaded.
  void WinWithAVideoReady() {
    UseTestAds();
    PlayLevel(1, 0);
    WaitForVideo();
    WinToTheResult();
  }
};

TEST_F(ResultTest, PercentagesAreWrittenToOneDecimalRoundingHalvesUp) {
  const std::pair<float, const char*> cases[] = {{0, "0.0%"}, {1.25f, "1.3%"}, {3.75f, "3.8%"}, {98.75f, "98.8%"},
                                                 {100, "100.0%"}, {0.1f * 3, "0.3%"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(UIPanelResult::FormatPercentage(value), text) << value;
}

// The count used to stop on the last tenth below the true value (1.2 % for the first level, 99.9 % for the
// 80th) and leave it there.
TEST_F(ResultTest, TheCountUpEndsOnThePacksTruePercentage) {
  for (int level : {0, 79}) {
    SCOPED_TRACE(level);
    WriteLevel("0-0-" + std::to_string(level), test::kFourPieceLevel);
    m_Store->SetInt(PlayerProfile::ProgressKey(0, 0), level);
    PlayLevel(level);
    std::vector<std::string> shown;
    Win();
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          if (Open("UIMysteryBox")) Tap("UIMysteryBox.LoseIt");
          if (Open("UIPanelResult") && (shown.empty() || shown.back() != Percentage())) shown.push_back(Percentage());
          return result()->m_ButtonWatch->activeSelf();
        },
        400));
    EXPECT_EQ(shown.back(), level == 0 ? "1.3%" : "100.0%");
    EXPECT_GE(shown.size(), 10u) << "it counted up";
    Again();
  }
}

TEST_F(ResultTest, AReplayShowsThePercentageAndTheWatchButtonAtOnce) {
  m_Store->SetInt(PlayerProfile::ProgressKey(0, 0), 3);
  PlayLevel(1);
  WinToTheResult();
  EXPECT_EQ(Percentage(), "3.8%");
  EXPECT_TRUE(result()->m_ButtonWatch->activeSelf());
}

// Up to the 79th level (index 78) Next stays in the pack.
TEST_F(ResultTest, NextLoadsTheFollowingLevelOnceHoweverFastTheTaps) {
  for (int level : {1, 78}) {
    SCOPED_TRACE(level);
    WriteLevel("0-0-" + std::to_string(level), test::kFourPieceLevel);
    WriteLevel("0-0-" + std::to_string(level + 1), test::kFourPieceLevel);
    PlayLevel(level);
    WinToTheResult();
    DoubleTap("UIPanelResult.OnNext");
    Frames(5);
    EXPECT_EQ(game->level(), level + 1);
    EXPECT_EQ(ui->screen(), ScreenState::Ingame);
    EXPECT_FALSE(Open("UIPanelResult"));
    EXPECT_EQ(result()->sessionWinCount, 1);
    EXPECT_EQ(PlayerProfile::Instance()->GetTotalWinCount(), 1);
    EXPECT_TRUE(log.Contains("Day: "));
    Again();
  }
}

TEST_F(ResultTest, NextAfterThe80thLevelReturnsToPackSelection) {
  WriteLevel("0-0-79", test::kFourPieceLevel);
  m_Store->SetInt(PlayerProfile::ProgressKey(0, 0), 79);
  PlayLevel(79);
  Win();
  WaitFor("UIMysteryBox");
  ASSERT_TRUE(Tap("UIMysteryBox.LoseIt"));
  WaitFor("UIPanelResult");
  DoubleTap("UIPanelResult.OnNext");
  EXPECT_FALSE(game->storageBoard()->gameObject().activeSelf());
  ASSERT_TRUE(engine.RunUntil([&] { return ui->screen() == ScreenState::PackageSelect && !ui->ChangePending(); }, 200));
  EXPECT_EQ(log.Count("ShowCUP"), 1) << "one completion, whatever the taps";
}

TEST_F(ResultTest, TheReviewIsAskedFromTheSixthWinOfARunOnceAndNeverOnAFifth) {
  PlayLevel(0);
  struct Case {
    int session, total;
    bool asked, ask;
  };
  const Case cases[] = {{5, 30, false, false}, {6, 17, false, false}, {6, 18, false, true}, {10, 40, false, false},
                        {11, 40, false, true}, {7, 40, true, false}};
  for (const Case& c : cases) {
    result()->sessionWinCount = c.session;
    result()->askedReview = c.asked;
    PlayerProfile::Instance()->SetTotalWinCount(c.total);
    EXPECT_EQ(result()->GoodToAskForReview(), c.ask) << c.session << " " << c.total;
  }
}

TEST_F(ResultTest, AVideoOnThePanelStores50AtOnceAndTheCounterShowsThemAllAfterARelease) {
  WinWithAVideoReady();
  ASSERT_TRUE(result()->m_ButtonWatch->activeSelf());
  ASSERT_TRUE(Tap("UIPanelResult.OnWatch"));
  WatchVideo(false);
  Frames(2);
  EXPECT_TRUE(balances.empty());

  // Closed early, the offer stands: the button is tappable again once the next video has loaded.
  ASSERT_TRUE(engine.RunUntil([&] { return Find("UIPanelResult.OnWatch")->IsInteractable(); }, 5 * 60));
  ASSERT_TRUE(Tap("UIPanelResult.OnWatch"));
  // The reward comes at five seconds, while the video still shows; Next the moment it is closed.
  Frames(6 * 60);
  ASSERT_TRUE(Flyer::InFlight() > 0 || !balances.empty());
  TapButton(*provider()->overlay()->rewardedClose);
  ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
  WaitForCoins();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Steps(0), std::vector<int>{50});
  EXPECT_EQ(Counter(), 50);
  EXPECT_EQ(game->level(), 2);
}

// A video closed before it pays leaves no button that looks tappable and does nothing: greyed with "Loading…"
// while the next video loads, and tappable again once one is ready, though the loop sleeps meanwhile.
TEST_F(ResultTest, AVideoClosedEarlyGreysTheButtonUntilTheNextOneIsReady) {
  WinWithAVideoReady();
  const Label& caption = *result()->m_WatchCaption.label;
  const std::string offer = caption.text();
  ASSERT_TRUE(Tap("UIPanelResult.OnWatch"));
  WatchVideo(false);
  Frames(1);
  EXPECT_FALSE(Find("UIPanelResult.OnWatch")->IsInteractable());
  const std::string loading = caption.text();
  EXPECT_EQ(loading, "      Loading…") << "clear of the icon";

  // As a window does: each frame sleeps until the next thing due, and a frame that wants nothing would
  // sleep for ever. The turning rays and the falling pieces want every frame; the button must not count on
  // them.
  std::vector<SellRotate*> rays;
  std::vector<Tile*> falling;
  for (GameObject* root : scene().RootObjects()) {
    root->GetComponentsInChildren(rays);
    root->GetComponentsInChildren(falling);
  }
  for (SellRotate* r : rays) r->SetEnabled(false);
  for (Tile* t : falling) t->StopMove();
  double loadedAt = -1;
  for (int frame = 0; frame < 600 && !Find("UIPanelResult.OnWatch")->IsInteractable(); ++frame) {
    if (loadedAt < 0 && AdsManager::Instance()->IsRewardAdReady()) loadedAt = Time::timeAsDouble();
    EXPECT_EQ(caption.text(), loading);
    const double due = engine.secondsUntilDue();
    ASSERT_FALSE(std::isinf(due)) << "nothing due while the button waits for a video";
    backend.Rest(due - backend.step());
    Frames(1);
  }
  ASSERT_GE(loadedAt, 0);
  EXPECT_LE(Time::timeAsDouble() - loadedAt, UIPanelResult::kPollSeconds + 2 * backend.step()) << "woken to see it";
  EXPECT_EQ(caption.text(), offer);
  ASSERT_TRUE(Tap("UIPanelResult.OnWatch"));
  EXPECT_TRUE(AdsManager::Instance()->rewardedShowing()) << "the tap shows the video it offers";
  WatchVideo(true);
  EXPECT_EQ(Coins(), 50);
}

// One video a result: once it has paid, the greyed button says so, and the next result offers its own again.
TEST_F(ResultTest, AWatchButtonThatHasPaidSaysSoUntilTheNextResultOffersItsOwn) {
  WinWithAVideoReady();
  const Label& caption = *result()->m_WatchCaption.label;
  const std::string offer = caption.text();
  ASSERT_TRUE(Tap("UIPanelResult.OnWatch"));
  WatchVideo(true);
  Frames(2);
  EXPECT_FALSE(Find("UIPanelResult.OnWatch")->IsInteractable());
  EXPECT_EQ(caption.text(), "      Collected");
  EXPECT_NE(caption.text(), offer);

  ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
  WaitForVideo();
  WinToTheResult();
  EXPECT_TRUE(Find("UIPanelResult.OnWatch")->IsInteractable());
  EXPECT_EQ(caption.text(), offer);
}

}  // namespace
}  // namespace pim
