// Loading, laying out and releasing levels through the play controller.
#include "rules/storage_layout.h"
#include "support/play_fixture.h"

namespace pim {
namespace {

using test::PlayTest;

// What the tile pool held during each frame's updates.
class TilePoolProbe : public Component {
 public:
  std::vector<std::size_t> seen;
  void Update() override { seen.push_back(SimplePool::IdleCount("Tile")); }
};

// Nothing of the first frame draws from the pools, so they fill once it is shown; a level loaded in that
// frame (a start straight into a level) fills them first.
TEST_F(PlayTest, ThePoolsFillOnceTheFirstFrameIsShownUnlessALevelLoadsInIt) {
  for (bool startInLevel : {false, true}) {
    PlayOptions options;
    if (startInLevel) options.level = LevelAddress{0, 0, 0};
    engine.RegisterScene("Probe", [options](Scene& s) { BuildPlayScene(s, options); });
    engine.LoadScene("Probe");
    auto* probe = engine.scene().CreateObject("Probe")->AddComponent<TilePoolProbe>();
    Frames(2);
    ASSERT_EQ(probe->seen.size(), 2u);
    // Filled once: a level that filled them early is not followed by a second fill at the frame's end.
    EXPECT_EQ(probe->seen[0], startInLevel ? probe->seen[1] : 0u) << startInLevel;
    EXPECT_GT(probe->seen[1], 0u) << startInLevel;
    EXPECT_EQ(GameManager::Instance()->blocks().empty(), !startInLevel);
    Again();
  }
}

TEST_F(PlayTest, LoadCutsPiecesPlacesGhostsOnTheirCellsAndReportsThePlay) {
  Build();
  Load();
  EXPECT_EQ(game->levelText()->text(), "Level 1");
  ASSERT_EQ(game->blocks().size(), 4u);
  ASSERT_EQ(game->shadows().size(), 4u);
  EXPECT_EQ(main().m_TileList.size(), 12u);  // 11 cells and one obstacle
  const int colors[] = {1, 2, 3, 4};
  for (std::size_t i = 0; i < 4; ++i) {
    Block& b = *game->blocks()[i];
    EXPECT_EQ(b.m_Color, colors[i]);
    EXPECT_FALSE(b.shadow->activeSelf());
    EXPECT_FALSE(b.hint->gameObject().activeSelf());
    EXPECT_NEAR(b.transform().localScale().x, GameConfig::Instance()->StorageScale(), 1e-6);
    EXPECT_EQ(b.transform().position(), b.m_StartPosition);
    // Every ghost cell sits exactly on the board cell its piece covers in the solution.
    const Block& ghost = *b.hint;
    for (int r = 0; r < main().m_Height; ++r) {
      for (int c = 0; c < main().m_Width; ++c) {
        if (main().m_Map.at(r, c) != b.m_Color) continue;
        Vec3 cell = main().GetTilePositionFromBoardPosition(r, c, 0);
        bool covered = false;
        for (int i2 = 0; i2 < ghost.m_Tile.rows(); ++i2)
          for (int j = 0; j < ghost.m_Tile.cols(); ++j)
            if (const Tile* t = ghost.m_Tile.at(i2, j))
              covered |= Distance2D(t->transform().position(), cell) < 1e-4f;
        EXPECT_TRUE(covered) << "colour " << b.m_Color << " cell " << r << "," << c;
      }
    }
  }
  // The colour-2 piece starts at column 3, so its cells shift by 2 and column 0 stays empty.
  EXPECT_TRUE(game->blocks()[1]->IsFirstColumnEmpty());
  EXPECT_EQ(events.calls, (std::vector<std::string>{"play 0-0"}));
  EXPECT_EQ(PlayerProfile::Instance()->GetLastPackagePlayed(), 0);
}

TEST_F(PlayTest, StorageCellsFitTheScreenAndThePiecesAreCentred) {
  Build();
  Load();
  GameConfig& config = *GameConfig::Instance();
  // Beside a board grown past its design size the stored pieces grow too, as far as the storage area allows.
  ASSERT_GT(config.m_BoardSize, kDefaultBoardSize);
  EXPECT_GT(config.m_SmallSize, kStorageCellCap);
  EXPECT_LE(config.m_SmallSize, 0.55f * config.m_BoardSize + 1e-5f);
  // The packed pieces straddle the storage object's x.
  float minX = 1e9f, maxX = -1e9f;
  for (Block* b : game->blocks()) {
    for (int i = 0; i < b->m_Tile.rows(); ++i)
      for (int j = 0; j < b->m_Tile.cols(); ++j)
        if (Tile* t = b->m_Tile.at(i, j)) {
          minX = std::min(minX, t->transform().position().x);
          maxX = std::max(maxX, t->transform().position().x);
        }
  }
  const float storageX = game->storageBoard()->transform().position().x;
  EXPECT_NEAR((minX + maxX) / 2, storageX, config.m_SmallSize);
  EXPECT_EQ(game->storageBoard()->m_Height, 9);
  EXPECT_EQ(game->storageBoard()->m_Width, 25);
}

TEST_F(PlayTest, ReleaseReturnsEverythingToThePools) {
  Build();
  const std::size_t tiles = SimplePool::IdleCount("Tile"), blocks = SimplePool::IdleCount("Block"),
                    cells = SimplePool::IdleCount("BoardTile"), hinders = SimplePool::IdleCount("Hinder");
  Load();
  game->OnHint();
  Frames(40);  // the ghost pops and blinks
  game->ReleaseLevel();
  EXPECT_TRUE(game->blocks().empty());
  EXPECT_TRUE(game->shadows().empty());
  EXPECT_TRUE(main().m_TileList.empty());
  EXPECT_EQ(SimplePool::IdleCount("Tile"), tiles);
  EXPECT_EQ(SimplePool::IdleCount("Block"), blocks);
  EXPECT_EQ(SimplePool::IdleCount("BoardTile"), cells);
  EXPECT_EQ(SimplePool::IdleCount("Hinder"), hinders);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  game->ClearToBack();
  EXPECT_FALSE(game->storageBoard()->gameObject().activeSelf());
}

TEST_F(PlayTest, NextLevelCrossesIntoTheNextPackAndPremiumLevelsLogNoPlay) {
  WriteLevel("0-2-79", test::kFourPieceLevel);
  WriteLevel("0-3-0", test::kFourPieceLevel);
  WriteLevel("1-2-5", test::kFourPieceLevel);
  Build();
  ASSERT_TRUE(game->LoadLevel(0, 2, 79));
  game->ReleaseLevel();
  ASSERT_TRUE(game->LoadNextLevel());
  EXPECT_EQ(game->pack(), 3);
  EXPECT_EQ(game->level(), 0);
  EXPECT_EQ(game->levelText()->text(), "Level 1");
  game->ReleaseLevel();
  events.calls.clear();
  ASSERT_TRUE(game->LoadLevel(1, 2, 5));
  EXPECT_EQ(game->levelText()->text(), "Level 6");
  EXPECT_TRUE(events.calls.empty());
  EXPECT_EQ(PlayerProfile::Instance()->GetLastGroupPlayed(), 1);
  EXPECT_EQ(PlayerProfile::Instance()->GetLastPackagePlayed(), 2);
}

// 64 × 64 cells of twelve colours, no two neighbours alike: 4,096 one-cell pieces that no storage holds.
std::string OneCellPieces() {
  std::string board;
  for (int i = 0; i < 64 * 64; ++i) board += (i ? "," : "") + std::to_string(i % 12 + 1);
  return R"({"m_Width":64,"m_Height":64,"m_Board":[)" + board + R"(],"m_Index":[0,1,2,3,4,5,6,7,8,9,10,11]})";
}

// A missing, damaged or unplayable record builds nothing; the scene stays idle and a good level loads
// afterwards. Unplayable is what the editor's check refuses too, and the log names why.
TEST_F(PlayTest, UnreadableOrUnplayableLevelsBuildNothingAndReportWhy) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const char* why;
  };
  const Case cases[] = {
      {"0-0-1", "", "no readable record"},
      {"0-0-2", "this is not json", "no readable record"},
      {"0-0-3", R"({"m_Width":"six","m_Height":2})", "no readable record"},
      {"0-0-4", R"({"m_Width":6,"m_Height":2,"m_Board":[1,1,1]})", "no readable record"},
      {"0-0-5", R"({"m_Width":900,"m_Height":900,"m_Board":[]})", "no readable record"},
      {"0-0-6", R"([1,2,3])", "no readable record"},
      {"0-0-7", R"({"m_Width":6,"m_Height":2,"m_Board":[1,1,1,2,2,2,3,3,3,-1,13,13],"m_Index":[0,1,2,12]})",
       "colour number 13 is above 12"},
      {"0-0-8", OneCellPieces(), "Cannot find position for block ("},
  };
  Build();
  Load();
  game->ReleaseLevel();
  const std::size_t tiles = SimplePool::IdleCount("Tile"), cells = SimplePool::IdleCount("BoardTile");
  const std::uint64_t created = scene().CreatedCount();
  for (const Case& c : cases) {
    if (!c.text.empty()) WriteLevel(c.name, c.text);
    log.Clear();
    events.calls.clear();
    const int level = c.name[4] - '0';
    EXPECT_FALSE(game->LoadLevel(0, 0, level)) << c.name;
    EXPECT_TRUE(log.ContainsError(std::string("Level level/") + c.name + " cannot be played: " + c.why)) << c.name;
    EXPECT_TRUE(events.calls.empty()) << c.name;
    EXPECT_TRUE(game->blocks().empty()) << c.name;
    EXPECT_EQ(SimplePool::IdleCount("Tile"), tiles) << c.name;
    EXPECT_EQ(SimplePool::IdleCount("BoardTile"), cells) << c.name;
    EXPECT_EQ(game->level(), 0) << "a failed load keeps the current level number";
  }
  Frames(5);
  backend.PressAtWorld({0, -5, 0});
  Frames(1);
  backend.Release();
  Frames(1);
  EXPECT_FALSE(game->dragging());
  EXPECT_EQ(scene().CreatedCount(), created);
  EXPECT_TRUE(game->LoadLevel(0, 0, 0));
  EXPECT_EQ(game->blocks().size(), 4u);
}

}  // namespace
}  // namespace pim
