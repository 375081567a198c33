// The play scene end to end: a bot wins a level through the pointer, and a warm game creates nothing.
#include "support/bot.h"
#include "support/play_fixture.h"

namespace pim {
namespace {

using test::PlayTest;
using test::PlayToTheWin;

// Eight pieces around two obstacles, three rows deep, with an empty first column; colour 3 comes in two
// separate regions that one storage entry lays out.
const char* kEightPieceLevel =
    R"({"m_Width":9,"m_Height":4,"m_Board":[0,1,1,1,2,2,3,3,3,0,4,4,-1,2,5,5,3,0,0,6,6,7,7,5,-1,0,0,0,0,0,0,0,0,0,0,0],"m_Index":[6,5,4,3,2,1,0]})";

TEST_F(PlayTest, ABotPlaysALevelToTheWinAndTheNextLevelFollows) {
  WriteLevel("0-0-0", kEightPieceLevel);
  WriteLevel("0-0-1", test::kFourPieceLevel);
  Build(false, true);
  Load();
  ASSERT_EQ(game->blocks().size(), 8u);
  PlayToTheWin(backend, engine, *game);
  EXPECT_TRUE(state().IsFull());
  ASSERT_TRUE(engine.RunUntil([&] { return next.advanced == 1; }, 300));
  EXPECT_TRUE(events.Has("result stars 1")) << "the result screen and the recorder both heard the win";
  EXPECT_EQ(game->level(), 1);
  EXPECT_EQ(game->levelText()->text(), "Level 2");
  EXPECT_EQ(game->blocks().size(), 4u);
  EXPECT_FALSE(state().IsFull());
}

TEST_F(PlayTest, AWarmGameCreatesNoObjectsAcrossLoadPlayAndRelease) {
  WriteLevel("0-0-0", kEightPieceLevel);
  WriteLevel("0-0-1", kEightPieceLevel);
  Build(false, true);
  Load();
  game->OnHint();
  PlayToTheWin(backend, engine, *game);
  ASSERT_TRUE(engine.RunUntil([&] { return next.advanced == 1; }, 300));
  // Everything from here on must come from the pools.
  const std::uint64_t created = scene().CreatedCount();
  game->OnHint();
  game->OnHint();
  PlayToTheWin(backend, engine, *game);
  ASSERT_TRUE(engine.RunUntil([&] { return next.advanced == 2; }, 300));
  game->OnRestart();
  Frames(20);
  game->ClearToBack();
  Frames(2);
  EXPECT_EQ(scene().CreatedCount(), created);
}

}  // namespace
}  // namespace pim
