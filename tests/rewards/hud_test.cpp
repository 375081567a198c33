// The HUD through the pointer: hints bought with coins, restart, a video for 25 coins, the controls that rest
// from the full board to the next level, the bottom bar over the banner, and the play area between the bars.
#include "rewards/ui_ingame.h"

#include "platform/core/backend.h"
#include "platform/flow/time.h"
#include "platform/text/texts.h"
#include "puzzle/board.h"
#include "puzzle/tile.h"
#include "puzzle/game_config.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_store.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

class HudTest : public test::RewardsTest {
 protected:
  UIIngame* hud() { return static_cast<UIIngame*>(ui->m_Ingame); }
  // The board's cells under the top bar and above the stored pieces, which are above the bottom bar.
  void ExpectBetweenTheBars() {
    Vec2 top[4], bottom[4];
    hud()->m_TopBar->GetWorldCorners(top);
    hud()->m_BottomBar->GetWorldCorners(bottom);
    const float below = Camera::main()->ScreenToWorldPoint(top[0]).y;
    const float above = Camera::main()->ScreenToWorldPoint(bottom[1]).y;
    const Board& board = *game->mainBoard();
    const float boardTop = board.m_CenterPos.y + board.m_Height * board.m_TileH / 2;
    const float boardBottom = board.m_CenterPos.y - board.m_Height * board.m_TileH / 2;
    EXPECT_LE(boardTop, below + 1e-3f);
    for (Block* b : game->blocks()) {
      if (OnBoard(*b)) continue;
      const float half = b->m_TileH * b->transform().localScale().y / 2;
      for (int r = 0; r < b->m_Tile.rows(); ++r)
        for (int c = 0; c < b->m_Tile.cols(); ++c) {
          if (!b->m_Tile.at(r, c)) continue;
          const float y = b->m_Tile.at(r, c)->transform().position().y;
          EXPECT_GT(y - half, above);
          EXPECT_LT(y + half, boardBottom + 1e-3f);
        }
    }
  }
  int Ghosts() {
    int shown = 0;
    for (Block* b : game->blocks()) shown += b->hint->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(HudTest, AHintCosts25CoinsAndTooFewOpenTheFreeCoinsPanelInstead) {
  struct Case {
    int coins;
    int after;
    int ghosts;
    const char* shop;  // what the free-coins panel says, when it opens
  };
  for (const Case& c : {Case{50, 25, 1, nullptr}, Case{25, 0, 1, nullptr}, Case{24, 24, 0, "You need 1 more coin"},
                        Case{10, 10, 0, "You need 15 more coins"}}) {
    SCOPED_TRACE(c.coins);
    PlayLevel(0, c.coins);
    ASSERT_TRUE(Tap("UIIngame.OnHint"));
    EXPECT_EQ(Coins(), c.after);
    EXPECT_EQ(Ghosts(), c.ghosts);
    EXPECT_EQ(Topmost(), c.shop ? "UIStore" : "");
    if (c.shop) {
      EXPECT_EQ(static_cast<UIStore*>(ui->m_Store)->m_NeedText->text(), c.shop);
    }
    Again();
  }
}

TEST_F(HudTest, ADoubleTapOnHintBuysOneHintAndNothingIsChargedWhenNoHintIsLeft) {
  PlayLevel(0, 100);
  DoubleTap("UIIngame.OnHint");
  EXPECT_EQ(Coins(), 75);
  EXPECT_EQ(Ghosts(), 1);
  Frames(30);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Tap("UIIngame.OnHint"));
    Frames(30);
  }
  EXPECT_EQ(Coins(), 0) << "four pieces, four hints";
  m_Store->SetInt("coin", 100);
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  EXPECT_EQ(Coins(), 100) << "every piece hinted: nothing to buy";
}

TEST_F(HudTest, RestartSendsThePlacedPiecesHome) {
  PlayLevel(0);
  Block* piece = game->blocks()[0];
  Drag(*piece, SolutionCorner(*piece));
  ASSERT_TRUE(OnBoard(*piece));
  ASSERT_TRUE(Tap("UIIngame.OnRefresh"));
  EXPECT_FALSE(OnBoard(*piece));
  Frames(30);
  const Vec3 d = piece->transform().position() - piece->m_StartPosition;
  EXPECT_LT(d.x * d.x + d.y * d.y, 1e-8f);
}

// A bought hint is the player's for the whole visit to the level: Restart keeps it, leaving ends it.
TEST_F(HudTest, AHintBoughtStaysShownAfterRestartUntilTheLevelIsLeft) {
  PlayLevel(0, 100);
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  Frames(30);
  ASSERT_TRUE(Tap("UIIngame.OnRefresh"));
  Frames(30);
  EXPECT_EQ(Ghosts(), 1);
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Ghosts(), 2) << "the next hint shows another piece";
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  ASSERT_TRUE(Tap("UIPanelPause.OnBackToLevel"));
  WaitForChange();
  ASSERT_TRUE(Tap("UILevelSelect.level.0"));
  WaitForChange();
  ASSERT_TRUE(game->levelLoaded());
  EXPECT_EQ(Ghosts(), 0);
}

// The tutorial's three hints are free and shown one after another: the paid hint waits for them.
TEST_F(HudTest, TheHintWaitsForTheTutorialsFreeHints) {
  Launch();  // a first launch: the first level under the tutorial's card
  WaitForChange();
  ASSERT_EQ(Topmost(), "UITutorial");
  ASSERT_TRUE(Tap("UITutorial.OnClose"));
  EXPECT_FALSE(Find("UIIngame.OnHint")->IsInteractable());
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  Frames(10);
  EXPECT_EQ(Coins(), 50);
  ASSERT_TRUE(engine.RunUntil([&] { return Find("UIIngame.OnHint")->IsInteractable(); }, 120));
  EXPECT_EQ(Ghosts(), 3);
  EXPECT_EQ(Coins(), 50);
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Ghosts(), 4);
}

// The 25 coins are stored as the video ends; the five coins that fly only bring them onto the counter.
TEST_F(HudTest, AVideoWatchedToTheEndStores25AtOnceThatLandInFiveAndOneClosedEarlyPaysNothing) {
  UseTestAds();
  PlayLevel(0, 40);
  WaitForVideo();
  Frames(6 * 60);  // the readiness poll has found it
  ASSERT_TRUE(Find("UIIngame.OnWatchForHint")->IsInteractable());
  ASSERT_TRUE(Tap("UIIngame.OnWatchForHint"));
  WatchVideo(false);
  WaitForCoins();
  EXPECT_EQ(Coins(), 40);
  EXPECT_TRUE(balances.empty());

  WaitForVideo();
  Frames(6 * 60);
  DoubleTap("UIIngame.OnWatchForHint");
  WatchVideo(true);
  EXPECT_EQ(Steps(40), std::vector<int>{25}) << "one stored event, as the video paid";
  EXPECT_LT(Counter(), 65) << "the counter waits for the coins";
  WaitForCoins();
  EXPECT_EQ(Coins(), 65);
  EXPECT_EQ(Counter(), 65);
  EXPECT_FALSE(Find("UIIngame.OnWatchForHint")->IsInteractable()) << "off until the next poll finds a video";
}

// A watch button that rests says why: a countdown to the next check after a reward, "Loading…" while no video
// is ready.
TEST_F(HudTest, ARestingWatchButtonSaysWhy) {
  PlayLevel(0, 0);  // no ad provider: a tap pays at once
  const Label& caption = *hud()->m_WatchCaption.label;
  EXPECT_EQ(caption.text(), "+25 coins");
  ASSERT_TRUE(Tap("UIIngame.OnWatchForHint"));
  std::vector<std::string> said{caption.text()};
  ASSERT_TRUE(engine.RunUntil([&] {
    if (said.back() != caption.text()) said.push_back(caption.text());
    return Find("UIIngame.OnWatchForHint")->IsInteractable();
  }, 6 * 60));
  Frames(1);
  if (said.back() != caption.text()) said.push_back(caption.text());
  ASSERT_GE(said.size(), 3u);
  for (std::size_t i = 0; i + 1 < said.size(); ++i)
    EXPECT_EQ(said[i], Texts::Resolve(WatchCaption::Countdown(static_cast<float>(said.size() - 1 - i)))) << i;
  EXPECT_EQ(said.back(), "+25 coins");

  Again();
  UseTestAds(1);  // no video ever loads
  PlayLevel(0, 0);
  Frames(6 * 60);
  EXPECT_FALSE(Find("UIIngame.OnWatchForHint")->IsInteractable());
  EXPECT_EQ(hud()->m_WatchCaption.label->text(), "Loading…");
}

// At launch no video has loaded yet: neither watch button may offer one, and each offers it soon after it
// has loaded, not at its next five-second poll.
TEST_F(HudTest, UntilTheFirstVideoHasLoadedTheWatchButtonsSayLoadingAndThenOfferIt) {
  UseTestAds();
  PlayLevel(0, 0);
  Frames(1);
  ASSERT_FALSE(AdsManager::Instance()->IsRewardAdReady()) << "the fixture's video loads a second in";
  EXPECT_FALSE(Find("UIIngame.OnWatchForHint")->IsInteractable());
  EXPECT_EQ(hud()->m_WatchCaption.label->text(), "Loading…");
  ui->ShowShop();
  Frames(1);
  const Label& shop = *static_cast<UIStore*>(ui->m_Store)->m_WatchCaption.label;
  EXPECT_FALSE(Find("UIStore.OnWatchForHint")->IsInteractable());
  EXPECT_EQ(shop.text(), "      Loading…");

  WaitForVideo();
  const float loadedAt = Time::time();
  ASSERT_TRUE(engine.RunUntil([&] { return Find("UIStore.OnWatchForHint")->IsInteractable(); }, 3 * 60));
  EXPECT_LE(Time::time() - loadedAt, 1.1f);
  EXPECT_EQ(shop.text(), "      +25");
  ui->m_Store->Hide();
  ASSERT_TRUE(engine.RunUntil([&] { return Find("UIIngame.OnWatchForHint")->IsInteractable(); }, 3 * 60));
  EXPECT_LE(Time::time() - loadedAt, 1.1f);
  EXPECT_EQ(hud()->m_WatchCaption.label->text(), "+25 coins");
}

// Without an ad provider (the desktop) the watch button pays at once.
TEST_F(HudTest, WithoutAnAdProviderTheWatchButtonPaysAtOnceAndADoubleTapPaysOnce) {
  PlayLevel(0, 0);
  DoubleTap("UIIngame.OnWatchForHint");
  WaitForCoins();
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Steps(0), std::vector<int>{25});
  ExpectCountedUp(25, 5);
}

TEST_F(HudTest, FromTheFullBoardToTheNextLevelTheControlsRestAndChargeNothing) {
  PlayLevel(0, 100);
  std::vector<Block*> pieces = game->blocks();
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) Drag(*pieces[i], SolutionCorner(*pieces[i]));
  Drag(*pieces.back(), SolutionCorner(*pieces.back()));
  ASSERT_TRUE(game->completing());
  ASSERT_TRUE(Tap("UIIngame.OnHint"));
  ASSERT_TRUE(Tap("UIIngame.OnRefresh"));
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  Back();
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(ui->openPopups().empty());
  EXPECT_TRUE(game->state().IsInPlace(0)) << "no restart";
  EXPECT_FALSE(Find("UIIngame.OnHint")->IsInteractable());
  WaitFor("UIPanelResult");
  ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
  Frames(2);
  EXPECT_TRUE(Find("UIIngame.OnHint")->IsInteractable()) << "the next level is on";
}

TEST_F(HudTest, TheBottomBarSitsOverTheBannerAndTheBoardAndStorageFitBetweenTheBars) {
  for (int height : {1920, 2400}) {
    SCOPED_TRACE(height);
    backend.SetScreenSize(1080, height);
    Screen::Set(1080, height);
    // The banner the ad front makes reaches the screen flow, which raises the bar over it.
    UseTestAds();
    PlayLevel(0);
    ASSERT_TRUE(engine.RunUntil([&] { return provider()->BannerVisible(); }, 300));
    const int banner = TestAdProvider::BannerHeightFor(1080, height);
    EXPECT_FLOAT_EQ(ui->m_BannerHeight, static_cast<float>(banner + height / 20));
    const float expected = ui->m_BannerHeight / static_cast<float>(height) * ui->GetComponent<RectTransform>()->rect().h + 10;
    Vec2 bar[4];
    hud()->m_BottomBar->GetCanvasCorners(bar);
    EXPECT_NEAR(bar[0].y, expected, 1e-3f);
    EXPECT_TRUE(log.Contains("UI_Ingame BottomBar Set: " + std::to_string(banner + height / 20 + 10)));

    // What the HUD placed is what the next level is built in.
    game->ReleaseLevel();
    ASSERT_TRUE(game->LoadLevel(0, 0, 1));
    ExpectBetweenTheBars();
    EXPECT_NEAR(GameConfig::Instance()->m_BoardSize, (2 * 5.4f - 0.5f) / 3.5f, 1e-3f) << "as large on 2400 as on 1920";
    Again();
  }
}

// A banner that comes after the level was laid out raises the bar under the stored pieces: the play area is
// laid out again between the bars, the stored pieces clear of the bar and of a board that fills its band; a
// placed piece keeps its cell, and a restart sends every piece to its new place.
TEST_F(HudTest, ABannerArrivingInPlayLaysThePlayAreaOutAgainBetweenTheBars) {
  // Three pieces filling the storage area's height under a board that fills its band at 720 x 1280.
  const char* fullStorage =
      R"({"m_Pack":0,"m_ID":7,"m_Width":9,"m_Height":5,"m_Board":[0,0,0,0,6,0,0,0,0,0,0,0,5,6,6,0,0,0,0,5,5,5,6,6,)"
      R"(11,11,11,0,0,0,0,6,11,11,0,0,0,0,0,0,0,11,0,0,0],"m_Index":[5,10,4]})";
  for (const auto& [level, text] : {std::pair{7, fullStorage}, std::pair{0, test::kFourPieceLevel}}) {
    SCOPED_TRACE(level);
    backend.SetScreenSize(720, 1280);
    Screen::Set(720, 1280);
    WriteLevel("0-0-" + std::to_string(level), text);
    PlayLevel(level);
    Block& placed = *game->blocks().back();
    Drag(placed, SolutionCorner(placed));
    ASSERT_TRUE(OnBoard(placed));
    Frames(30);
    const float storageBefore = game->storageBoard()->m_CenterPos.y;

    ui->SetBannerSize(static_cast<float>(TestAdProvider::BannerHeightFor(720, 1280)));  // as the ad front does
    Frames(2);
    Vec2 bar[4];
    hud()->m_BottomBar->GetCanvasCorners(bar);
    ASSERT_NEAR(bar[0].y, ui->BannerSpace(), 1e-3f);
    ExpectBetweenTheBars();
    const int index = game->pieceCount() - 1;
    ASSERT_EQ(game->state().piece(index).spot, PieceSpot::Board);
    const Vec3 cell = game->mainBoard()->CornerOf(game->state().piece(index).at) - placed.m_TopLeftDelta;
    EXPECT_NEAR(Distance2D(placed.transform().position(), cell), 0, 1e-4f) << "on its cell, wherever the board went";
    EXPECT_GT(game->storageBoard()->m_CenterPos.y - storageBefore, 0);

    ASSERT_TRUE(Tap("UIIngame.OnRefresh"));
    Frames(30);
    ASSERT_FALSE(OnBoard(placed));
    ExpectBetweenTheBars();
    Again();
  }
}

}  // namespace
}  // namespace pim
