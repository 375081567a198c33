// What covers a level in play, through the pointer: a popup, an ad or the game losing the focus ends a drag
// with the piece gliding home; the result never opens over another popup, and none outlives its level.
#include <functional>

#include "puzzle/block.h"
#include "services/ads_manager.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

class CoveredPlayTest : public test::RewardsTest {
 protected:
  // Every piece but the last in its place, and the last one lifted and held over its own.
  Block& HoldTheLastPieceOverItsPlace() {
    std::vector<Block*> pieces = game->blocks();
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) Drag(*pieces[i], SolutionCorner(*pieces[i]));
    Block& last = *pieces.back();
    held = PointerFor(last, SolutionCorner(last));
    backend.PressAtWorld(TileOf(last));
    Frames(1);
    backend.MoveToWorld(held);
    Frames(1);
    EXPECT_TRUE(game->dragging());
    return last;
  }
  void LetGo() {
    backend.ReleaseAtWorld(held);
    Frames(30);
  }
  bool AtHome(const Block& b) { return Distance2D(b.transform().position(), b.m_StartPosition) < 1e-4f; }

  Vec3 held;
};

TEST_F(CoveredPlayTest, WhatCoversAHeldPieceSendsItHomeAndItsReleasePlacesNothing) {
  struct Case {
    const char* what;
    std::function<void()> cover;
    const char* topmost;
  };
  const Case cases[] = {
      {"the back key", [&] { Back(); }, "UIPanelPause:pause"},
      {"the focus lost", [&] {
         backend.SetFocus(false);
         Frames(1);
       }, ""},
      {"an interstitial", [&] { ASSERT_TRUE(AdsManager::Instance()->ShowInterstitial()); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseTestAds();
    PlayLevel(0);
    Frames(90);  // the interstitial has loaded
    Block& last = HoldTheLastPieceOverItsPlace();
    c.cover();
    EXPECT_FALSE(game->dragging()) << "the drag ended";
    LetGo();
    EXPECT_FALSE(OnBoard(last));
    EXPECT_TRUE(AtHome(last)) << "it glided home";
    EXPECT_FALSE(game->completing()) << "nothing was won under it";
    EXPECT_EQ(Topmost(), c.topmost);
    backend.SetFocus(true);
    Again();
  }
}

// The free-coins panel opened while the board breaks up: the result waits for it, then Next leaves nothing open.
TEST_F(CoveredPlayTest, TheResultWaitsForAnotherPopupToCloseAndNoneOutlivesItsLevel) {
  PlayLevel(0);
  HoldTheLastPieceOverItsPlace();
  LetGo();
  ASSERT_TRUE(game->completing());
  ASSERT_TRUE(Tap("UICoinBar.OnAddCoin"));
  Frames(240);
  EXPECT_EQ(Topmost(), "UIStore");
  EXPECT_FALSE(Open("UIPanelResult"));
  ASSERT_TRUE(Tap("UIStore.OnClose"));
  WaitFor("UIPanelResult");
  EXPECT_EQ(ui->openPopups().size(), 1u);
  ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
  WaitClosed("UIPanelResult");
  EXPECT_EQ(game->level(), 1);
  EXPECT_TRUE(ui->openPopups().empty());
}

// The developer's win key waits while the level is paused, as a drag does.
TEST_F(CoveredPlayTest, TheWinKeyDoesNothingWhileAPopupCoversTheLevel) {
  Returning();
  GameOptions options;
  options.level = LevelAddress{0, 0, 0};
  options.dev = true;
  Launch(options);
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  backend.PressKey(Key::F);
  Frames(200);
  EXPECT_FALSE(game->completing());
  EXPECT_EQ(Topmost(), "UIPanelPause:pause");
  ASSERT_TRUE(Tap("UIPanelPause.OnResume"));
  WaitClosed("UIPanelPause:pause");
  backend.PressKey(Key::F);
  WaitFor("UIPanelResult");
  ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
  WaitClosed("UIPanelResult");
  EXPECT_TRUE(ui->openPopups().empty());
  EXPECT_EQ(game->level(), 1);
}

}  // namespace
}  // namespace pim
