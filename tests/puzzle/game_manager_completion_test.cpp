// From the full board to the next load: nothing the player does changes the level, the win and the result
// come once, and a level released part-way leaves nothing running that could touch the next one.
#include <algorithm>

#include "support/play_fixture.h"

namespace pim {
namespace {

using test::PlayTest;

class CompletionTest : public PlayTest {
 protected:
  int Count(const std::string& call) {
    return static_cast<int>(std::count(events.calls.begin(), events.calls.end(), call));
  }
  void FillBoard() {
    std::vector<Block*> pieces = game->blocks();
    for (Block* b : pieces) Drag(*b, SolutionCorner(*b));
    ASSERT_TRUE(state().IsFull());
  }
  bool EveryTileGlows() {
    for (Block* b : game->blocks())
      for (int i = 0; i < b->m_Tile.rows(); ++i)
        for (int j = 0; j < b->m_Tile.cols(); ++j)
          if (Tile* t = b->m_Tile.at(i, j); t && !t->m_GlowRenderer->gameObject().activeSelf()) return false;
    return true;
  }
  bool AnyTileGlows() {
    for (Block* b : game->blocks())
      for (int i = 0; i < b->m_Tile.rows(); ++i)
        for (int j = 0; j < b->m_Tile.cols(); ++j)
          if (Tile* t = b->m_Tile.at(i, j); t && t->m_GlowRenderer->gameObject().activeSelf()) return true;
    return false;
  }
  bool AnyTileFalls() {
    for (Block* b : game->blocks())
      for (int i = 0; i < b->m_Tile.rows(); ++i)
        for (int j = 0; j < b->m_Tile.cols(); ++j)
          if (Tile* t = b->m_Tile.at(i, j); t && t->isDropping) return true;
    return false;
  }
};

// The win used to be stored after the glow sweep: a page closed within half a second of the last drop lost it.
TEST_F(CompletionTest, TheWinIsStoredTheMomentTheBoardFillsAndItsEventsFollowAsBefore) {
  Build();
  Load();
  FillBoard();
  EXPECT_EQ(m_Store->GetInt("0-0", 0), 1);
  EXPECT_EQ(m_Store->GetInt("star", 0), 1);
  EXPECT_EQ(m_Store->GetInt("WinCount", 0), 1);
  EXPECT_FALSE(EveryTileGlows()) << "before the sweep has shown it";
  EXPECT_EQ(Count("win 0-0 stars 1"), 0);
  ASSERT_TRUE(engine.RunUntil([&] { return Count("result stars 1") == 1; }, 200));
  EXPECT_EQ(Count("win 0-0 stars 1"), 1);
  EXPECT_EQ(m_Store->GetInt("WinCount", 0), 1) << "one win, counted once";
}

TEST_F(CompletionTest, ALevelReleasedDuringItsCompletionKeepsItsWinButNeverShowsItsResultLater) {
  enum Moment { Sweep, Pause, ResultWait };
  for (Moment moment : {Sweep, Pause, ResultWait}) {
    SCOPED_TRACE(moment);
    Build();
    Load();
    FillBoard();
    if (moment == Pause) {
      ASSERT_TRUE(engine.RunUntil([&] { return EveryTileGlows(); }, 100));
      Frames(4);  // past the last band's wait, into the 0.3 s pause
      ASSERT_FALSE(AnyTileFalls());
    }
    if (moment == ResultWait) {
      ASSERT_TRUE(engine.RunUntil([&] { return AnyTileFalls(); }, 100));
      Frames(2);
    }
    game->ReleaseLevel();
    Load();
    // A piece placed at once, while the old sweep would still be running.
    Drag(*game->blocks()[0], SolutionCorner(*game->blocks()[0]));
    Frames(150);
    EXPECT_FALSE(AnyTileGlows()) << "the old sweep lights nothing of the new level";
    EXPECT_FALSE(AnyTileFalls()) << "the new level's pieces stay whole";
    EXPECT_EQ(Count("result stars 1"), 0);
    EXPECT_EQ(Count("result stars 0"), 0);
    EXPECT_EQ(Count("win 0-0 stars 1"), moment == ResultWait ? 1 : 0);
    EXPECT_EQ(PlayerProfile::Instance()->GetCompletedLevels(0, 0), 1) << "stored when the board filled";
    EXPECT_FALSE(game->completing());
    Again();
  }
}

TEST_F(CompletionTest, FromTheFullBoardUntilTheNextLoadNoPieceMovesAndNoHintIsGiven) {
  Build(true);
  Load();
  std::vector<Block*> pieces = game->blocks();
  Drag(*pieces[0], SolutionCorner(*pieces[0]));
  Frames(10);
  ASSERT_TRUE(game->HintAvailable());
  backend.PressKey(Key::F);  // the win key; the board's last piece does the same
  Frames(1);
  ASSERT_TRUE(game->completing());

  for (bool brokenUp : {false, true}) {
    SCOPED_TRACE(brokenUp);
    if (brokenUp) {
      ASSERT_TRUE(engine.RunUntil([&] { return AnyTileFalls(); }, 100));
    }
    events.calls.clear();
    backend.PressAtWorld(TileOf(*pieces[1]));
    Frames(1);
    EXPECT_FALSE(game->dragging());
    backend.Release();
    Frames(1);
    EXPECT_FALSE(game->HintAvailable());
    EXPECT_FALSE(game->OnHint()) << "the HUD charges nothing for it";
    EXPECT_FALSE(pieces[1]->hint->gameObject().activeSelf());
    game->OnRestart();
    EXPECT_TRUE(OnBoard(*pieces[0])) << "restart waits for the next level";
    EXPECT_EQ(std::count(events.calls.begin(), events.calls.end(), "click"), 0);
  }

  game->ReleaseLevel();
  EXPECT_FALSE(game->OnHint()) << "no level, no hint";
  Load();
  EXPECT_TRUE(game->OnHint());
  backend.PressAtWorld(TileOf(*game->blocks()[1]));
  Frames(1);
  EXPECT_TRUE(game->dragging());
}

// The piece in the hand when the win starts goes home; dropping it onto the board cannot win again.
TEST_F(CompletionTest, TheWinAndTheResultComeOncePerLoadedLevel) {
  Build(true);
  Load();
  std::vector<Block*> pieces = game->blocks();
  for (int i = 0; i < 3; ++i) Drag(*pieces[static_cast<std::size_t>(i)], SolutionCorner(*pieces[static_cast<std::size_t>(i)]));
  Block& last = *pieces[3];
  const Vec3 over = PointerFor(last, SolutionCorner(last));
  backend.PressAtWorld(TileOf(last));
  Frames(1);
  backend.MoveToWorld(over);
  Frames(1);
  ASSERT_TRUE(last.shadow->activeSelf());
  backend.PressKey(Key::F);
  Frames(1);
  EXPECT_FALSE(game->dragging());
  EXPECT_FALSE(last.shadow->activeSelf());
  backend.ReleaseAtWorld(over);
  Frames(1);
  EXPECT_EQ(pieceOf(last).spot, PieceSpot::Storage);
  EXPECT_EQ(Count("snap"), 3);
  Frames(20);
  backend.PressKey(Key::F);
  Frames(300);
  EXPECT_EQ(Count("win 0-0 stars 1"), 1);
  EXPECT_EQ(Count("result stars 1"), 1);
  EXPECT_EQ(PlayerProfile::Instance()->GetCompletedLevels(0, 0), 1);
}

// Whatever was gliding, settling or popping when the level went must not move the pooled objects
// once they serve the next level.
TEST_F(CompletionTest, ReleasingMidMoveLeavesNoTweenToMoveTheNextLevelsObjects) {
  enum Move { GlideHome, Settle, HintPop, Lift };
  for (Move move : {GlideHome, Settle, HintPop, Lift}) {
    SCOPED_TRACE(move);
    Build();
    Load();
    Block& piece = *game->blocks()[0];
    const Vec3 tl = main().m_TopLeftPos;
    switch (move) {
      case GlideHome: Drag(piece, tl + Vec3{0, 3 * H(), 0}); break;
      case Settle: Drag(piece, SolutionCorner(piece) + Vec3{0.3f * W(), 0, 0}); break;
      case HintPop: ASSERT_TRUE(game->OnHint()); break;
      case Lift:
        backend.PressAtWorld(TileOf(piece));
        Frames(1);
        break;
    }
    ASSERT_GT(Tweens::ActiveCount(), 0u);
    game->ReleaseLevel();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    backend.Release();
    Load();
    Frames(40);
    const float storageScale = GameConfig::Instance()->StorageScale();
    for (std::size_t i = 0; i < game->blocks().size(); ++i) {
      const Block& b = *game->blocks()[i];
      EXPECT_NEAR(Distance2D(b.transform().position(), b.m_StartPosition), 0, 1e-5) << i;
      EXPECT_NEAR(b.transform().localScale().x, storageScale, 1e-5) << i;
      EXPECT_NEAR(Distance2D(b.hint->GetTopLeftPos(), main().CornerOf(state().piece(static_cast<int>(i)).solution)), 0, 1e-4);
      EXPECT_FLOAT_EQ(b.hint->transform().localScale().x, 1.0f);
    }
    Again();
  }
}

}  // namespace
}  // namespace pim
