// Pieces and board visuals built from the pools: geometry, colours, glow, blink and release.
#include "support/play_fixture.h"

namespace pim {
namespace {

using test::PlayTest;

// The two lists are parallel: cell k of the piece lies at row li[k], column lj[k]. The scale is
// set to 1 before InitBlock, so the positions and sizes checked below are world units whatever
// scale the pooled object arrives with.
Block* MakeBlock(const std::vector<int>& li, const std::vector<int>& lj, int color, float size, bool shadow = false) {
  GameObject* go = SimplePool::Spawn("Block", {});
  Block* b = go->GetComponent<Block>();
  go->transform().SetLocalScale(1.0f);
  b->InitBlock(li, lj, color, size, shadow);
  return b;
}

TEST_F(PlayTest, AThreeCellPieceLaysItsTilesOutAroundItsBottomCentre) {
  Build();
  Block& b = *MakeBlock({0, 0, 0}, {0, 1, 2}, 2, 1.0f);
  // Cells are triangles with side 1, so a row is sqrt(3)/2 = 0.866 high. Neighbours overlap by
  // half a side: three cells span (3 + 1) / 2 = 2 units, which puts the left edge at -1.
  EXPECT_NEAR(b.m_TileH, 0.866025f, 1e-5);
  EXPECT_NEAR(b.m_TopLeftPos.x, -1, 1e-5);
  EXPECT_NEAR(b.m_TopLeftPos.y, 0.866025f, 1e-5);
  const float xs[] = {-0.5f, 0, 0.5f};
  for (int j = 0; j < 3; ++j) {
    Tile* t = b.m_Tile.at(0, j);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->transform().position().x, xs[j], 1e-5);
    EXPECT_NEAR(t->transform().position().y, 0.433013f, 1e-5);
    EXPECT_NEAR(t->transform().lossyScale().x, 1 / 1.28f, 1e-5);
    EXPECT_FLOAT_EQ(t->alpha(), 1.0f);
  }
  // A piece whose column 0 is empty sits a quarter cell further left.
  Block& shifted = *MakeBlock({0, 0, 0}, {1, 2, 3}, 2, 1.0f, true);
  // The empty column still counts towards the width: four columns span (4 + 1) / 2 = 2.5 units, so
  // the left edge is -1.25 before the extra quarter.
  EXPECT_NEAR(shifted.m_TopLeftPos.x, -1.25f - 0.25f, 1e-5);
  EXPECT_FLOAT_EQ(shifted.m_Tile.at(0, 1)->alpha(), 0.5f);
}

TEST_F(PlayTest, GlowAtABoardCellLightsOnlyTheCellsThePieceCovers) {
  Build();
  Block& b = *MakeBlock({0, 0, 1}, {0, 1, 0}, 1, 1.0f);
  const GridPos at{2, 4};
  // With its corner at (2, 4) the piece covers (2, 4), (2, 5) and (3, 4). The first four misses
  // lie just outside its 2 x 2 box; (3, 5) is inside the box but falls on the slot that holds no
  // tile.
  const std::pair<int, int> misses[] = {{2, 3}, {1, 4}, {2, 6}, {4, 4}, {3, 5}};
  for (auto [r, c] : misses) EXPECT_FALSE(b.Glow(r, c, at)) << r << "," << c;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (Tile* t = b.m_Tile.at(i, j)) {
        EXPECT_FALSE(t->m_GlowRenderer->gameObject().activeSelf());
      }
  EXPECT_TRUE(b.Glow(3, 4, at));
  SpriteRenderer& glow = *b.m_Tile.at(1, 0)->m_GlowRenderer;
  EXPECT_TRUE(glow.gameObject().activeSelf());
  float peak = 0;
  for (int f = 0; f < 20; ++f) {
    Frames(1);
    peak = std::max(peak, glow.alpha());
  }
  EXPECT_NEAR(peak, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(glow.alpha(), 0.0f);
  // The fade ends at alpha 0 but leaves the object active, so an active glow object means that the
  // tile has been lit at some time since it was set up.
  EXPECT_TRUE(glow.gameObject().activeSelf());
}

TEST_F(PlayTest, HighColourNumbersAreLoggedAndTwelveWrapsToColourZero) {
  Build();
  const Sprite sprites[Tile::kSpriteCount] = {};
  Block& b = *MakeBlock({0, 0}, {0, 1}, 1, 1.0f);
  Tile& up = *b.m_Tile.at(0, 0);
  Tile& down = *b.m_Tile.at(0, 1);
  for (int i = 0; i < Tile::kSpriteCount; ++i) up.m_TilesSprite[i] = down.m_TilesSprite[i] = &sprites[i];
  // The sprite index is twice the colour, plus one for a tile pointing down: colour 11 gives 22
  // and 23, while 12 starts again at 0 and 1. Sprites are told apart by address alone.
  const std::pair<int, int> cases[] = {{8, 16}, {9, 18}, {11, 22}, {12, 0}};
  for (auto [color, index] : cases) {
    log.Clear();
    up.SetColor(color);
    down.SetColor(color);
    EXPECT_EQ(up.m_Renderer->sprite, &sprites[index]) << color;
    EXPECT_EQ(down.m_Renderer->sprite, &sprites[index + 1]) << color;
    EXPECT_EQ(log.Contains("Color: " + std::to_string(color)), color >= 9) << color;
  }
}

TEST_F(PlayTest, ReleasingAPieceTwiceIsHarmlessAndLeavesNoTileToMeasure) {
  Build();
  // Counted before the piece takes its tiles, so equality after the second Release shows that each
  // tile went back exactly once.
  const std::size_t idle = SimplePool::IdleCount("Tile");
  Block& b = *MakeBlock({0, 1}, {0, 0}, 3, 1.3f);
  EXPECT_LT(b.DistanceToPoint({0, 0, 0}), 1000);
  b.Drop();
  Frames(5);
  b.Release();
  b.Release();
  EXPECT_EQ(SimplePool::IdleCount("Tile"), idle);
  // With no tiles left the distance is exactly 1000, far beyond the two units within which a press
  // picks a piece up.
  EXPECT_EQ(b.DistanceToPoint({0, 0, 0}), 1000);
}

TEST_F(PlayTest, FallingTilesSpinAndAccelerateDownwards) {
  Build();
  Block& b = *MakeBlock({0}, {0}, 1, 1.0f);
  Tile& t = *b.m_Tile.at(0, 0);
  b.Drop();
  EXPECT_EQ(t.transform().parent(), nullptr);
  // The launch speed varies, so only its range is checked. Even the slowest tile starts upwards,
  // and the fall below has to come from gravity.
  EXPECT_GE(t.vy, 8.0f);
  EXPECT_LE(t.vy, 10.0f);
  EXPECT_LE(std::abs(t.vx), 5.0f);
  const float y0 = t.transform().position().y;
  Frames(60);
  EXPECT_LT(t.transform().position().y, y0 - 10) << "after a second gravity has won";
  EXPECT_NE(t.transform().eulerAngles().z, 0.0f);
}

TEST_F(PlayTest, BoardCellsComeFromThePoolsAndObstaclesShowTheirOrientation) {
  Build();
  // Last row and column empty but for one obstacle, which keeps its row; the first row is empty, so the
  // rows the board has are centred half a row higher than the rows of the file.
  const std::vector<int> cells = {0, 0, 0, 0, 0, 1, 1, 0, -1, 0, 0, 0};
  Board& board = main();
  // Width comes before height, so the list reads as rows 0 0 0 0, 0 1 1 0 and -1 0 0 0. Column 3
  // is empty and is cut, leaving a width of 3; the obstacle at (2, 0) keeps the height at 3.
  ASSERT_TRUE(board.InitBoard(4, 3, cells, {0, 0, 0}));
  EXPECT_EQ(board.m_Height, 3);
  EXPECT_EQ(board.m_Width, 3);
  EXPECT_NEAR(board.m_CenterPos.x, 0, 1e-6);
  EXPECT_NEAR(board.m_CenterPos.y, board.m_TileH * 0.5f, 1e-6);
  ASSERT_EQ(board.m_TileList.size(), 3u);
  // Objects are made row by row and empty cells make none: (1, 1), (1, 2), then the obstacle. Its
  // row and column add up to an even number, which means it points up.
  GameObject* obstacle = board.m_TileList[2];
  EXPECT_EQ(obstacle->name().rfind("Hinder", 0), 0u);
  EXPECT_TRUE(obstacle->transform().Find("Up")->gameObject().activeSelf()) << "(2, 0) points up";
  EXPECT_FALSE(obstacle->transform().Find("Down")->gameObject().activeSelf());
  EXPECT_EQ(board.m_TileList[0]->transform().position().z, 1.0f);
  board.Release();
  EXPECT_TRUE(board.m_TileList.empty());
}

}  // namespace
}  // namespace pim
