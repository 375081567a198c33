// A level in play when the screen changes size: laid out again at once for the new shape, with nothing lost.
#include "platform/base/resources.h"
#include "platform/core/backend.h"
#include "rules/storage_layout.h"
#include "support/play_fixture.h"

namespace pim {
namespace {

using test::PlayTest;

class RefitTest : public PlayTest {
 protected:
  void Resize(int w, int h) {
    backend.SetScreenSize(w, h);
    Frames(1);
  }
  // Every tile of every piece and every board cell inside the camera's view.
  void ExpectAllInView() {
    const Camera& camera = *Camera::main();
    const float halfH = camera.orthographicSize, halfW = halfH * Screen::width() / static_cast<float>(Screen::height());
    auto inView = [&](Vec3 p) { return std::abs(p.x) < halfW && std::abs(p.y) < halfH; };
    for (int r = 0; r < main().m_Height; ++r)
      for (int c = 0; c < main().m_Width; ++c) {
        if (main().map().at(r, c) == 0) continue;
        EXPECT_TRUE(inView(main().GetTilePositionFromBoardPosition(r, c, 0))) << r << "," << c;
      }
    for (Block* b : game->blocks()) EXPECT_TRUE(inView(b->Center()));
  }
  // Where the pieces not in the hand are, as a fresh layout of this size puts them.
  std::vector<Vec3> Homes() {
    std::vector<Vec3> homes;
    for (Block* b : game->blocks()) homes.push_back(b->m_StartPosition);
    return homes;
  }
};

// Turned to landscape mid-drag: a placed piece keeps its cell, the held one stays in the hand, the stored ones
// sit at their new homes beside the board; let go, the held piece glides to its own new home. Turned back,
// everything is where a launch at that size puts it.
TEST_F(RefitTest, TurningThePhoneMidDragLaysTheLevelOutAgainWithNothingLost) {
  Build();
  Load();
  const std::vector<Vec3> portraitHomes = Homes();
  Block& placed = *game->blocks()[3];
  Drag(placed, SolutionCorner(placed));
  ASSERT_TRUE(OnBoard(placed));
  Block& held = *game->blocks()[0];
  backend.PressAtWorld(TileOf(held));
  Frames(1);
  backend.MoveToWorld(TileOf(held) + Vec3{0.5f, 0.5f, 0});
  Frames(1);
  ASSERT_EQ(state().lifted(), 0);

  Resize(1920, 1080);
  EXPECT_TRUE(game->playRegion().sideBySide);
  EXPECT_EQ(state().lifted(), 0) << "still in the hand";
  EXPECT_TRUE(game->dragging());
  const GridPos at = pieceOf(placed).at;
  EXPECT_NEAR(Distance2D(placed.transform().position(), main().CornerOf(at) - placed.m_TopLeftDelta), 0, 1e-4f);
  EXPECT_NEAR(placed.m_TileW, main().m_TileW, 1e-6f) << "drawn at the board's new cell size";
  const float storageScale = GameConfig::Instance()->StorageScale();
  for (int i : {1, 2}) {
    Block& stored = *game->blocks()[static_cast<std::size_t>(i)];
    EXPECT_NEAR(Distance2D(stored.transform().position(), stored.m_StartPosition), 0, 1e-4f) << i;
    EXPECT_NEAR(stored.transform().localScale().x, storageScale, 1e-5f) << i;
    EXPECT_GT(stored.Center().x, main().m_CenterPos.x) << "beside the board, on its right";
  }
  ExpectAllInView();

  backend.ReleaseAtWorld({-20, -20, 0});  // far off the board
  Frames(30);
  EXPECT_EQ(pieceOf(held).spot, PieceSpot::Storage);
  EXPECT_NEAR(Distance2D(held.transform().position(), held.m_StartPosition), 0, 1e-4f) << "glided to its new home";

  Resize(1080, 1920);
  EXPECT_FALSE(game->playRegion().sideBySide);
  const std::vector<Vec3> back = Homes();
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(Distance2D(back[i], portraitHomes[i]), 0, 1e-4f) << i;
  EXPECT_TRUE(OnBoard(placed));
  ExpectAllInView();
}

// A glide home or a settle cut short by a resize ends at the new place, not the old one.
TEST_F(RefitTest, AMoveUnderWayWhenTheScreenChangesEndsAtTheNewPlace) {
  Build();
  Load();
  Block& piece = *game->blocks()[1];
  Block& settling = *game->blocks()[2];
  backend.PressAtWorld(TileOf(piece));
  Frames(1);
  backend.ReleaseAtWorld({-20, -20, 0});
  Frames(1);  // the glide home begins
  Drag(settling, SolutionCorner(settling));  // its settle runs for a few frames
  ASSERT_TRUE(OnBoard(settling));
  Resize(720, 1600);
  Frames(30);
  EXPECT_NEAR(Distance2D(piece.transform().position(), piece.m_StartPosition), 0, 1e-4f);
  EXPECT_NEAR(Distance2D(settling.transform().position(), main().CornerOf(pieceOf(settling).at) - settling.m_TopLeftDelta),
              0, 1e-4f);
}


// Beside the board on a squarish wide screen, the stored pieces may stand on a taller, narrower grid than the
// pack's, when that lets the board grow; under it, and on a long phone turned sideways, they keep the pack's.
TEST_F(RefitTest, BesideTheBoardTheStoredPiecesMayTakeATallerGridThatLetsTheBoardGrow) {
  Resources::SetRoot("");  // a full-sized packaged level
  struct Case {
    int w, h;
    bool taller;
  };
  for (const Case& c : {Case{2048, 1536, true}, Case{1080, 1920, false}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    backend.SetScreenSize(c.w, c.h);
    Screen::Set(c.w, c.h);
    Build();
    Load(0, 13, 78);
    const Board& storage = *game->storageBoard();
    EXPECT_EQ(storage.m_Height > kStorageRows, c.taller) << storage.m_Height << " rows";
    // What the pack's own grid would have given.
    std::vector<PieceShape> shapes;
    std::vector<int> colors;
    for (int i = 0; i < game->pieceCount(); ++i) {
      shapes.push_back(state().piece(i).shape);
      colors.push_back(state().piece(i).color);
    }
    const StorageLayout packed = LayoutStorage(shapes, colors, game->levelInfo().m_Index, kStorageMaxWidth[13], 5.4f, false);
    const TriGrid::Span cells = main().OccupiedSpan();
    const PlayAreaFit own = FitPlayArea(game->playRegion(), {cells.cols(), cells.rows(), packed.neededWidth, packed.neededHeight});
    if (c.taller) {
      EXPECT_GT(game->playFit().boardCell, own.boardCell * 1.02f);
    } else {
      EXPECT_FLOAT_EQ(game->playFit().boardCell, own.boardCell);
    }
    ExpectAllInView();
    Again();
    Resources::SetRoot("");
  }
}

// The pieces of a level that follows another, and of one whose screen turned and turned back, find the homes
// a launch straight into that level at that size gives them, beside the board and under it: nothing laid out
// for the last level or the last shape is carried over.
TEST_F(RefitTest, StoredPiecesSitWhereALaunchIntoTheLevelPutsThem) {
  Resources::SetRoot("");  // full-sized packaged levels, with pieces of their own
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{2048, 1536}, Size{1080, 1920}}) {
    const int w = size.w, h = size.h;
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    auto launchedInto = [&](int level) {
      Again();
      Resources::SetRoot("");
      backend.SetScreenSize(w, h);
      Screen::Set(w, h);
      Build();
      Load(0, 13, level);
      return Homes();
    };
    const std::vector<Vec3> fresh = launchedInto(79);
    launchedInto(78);
    ASSERT_TRUE(game->LoadNextLevel());
    const std::vector<Vec3> next = Homes();
    Resize(h, w);
    Resize(w, h);
    const std::vector<Vec3> turned = Homes();
    ASSERT_EQ(next.size(), fresh.size());
    ASSERT_EQ(turned.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_NEAR(Distance2D(next[i], fresh[i]), 0, 1e-4f) << "after the level before, piece " << i;
      EXPECT_NEAR(Distance2D(turned[i], fresh[i]), 0, 1e-4f) << "turned and back, piece " << i;
    }
  }
}

}  // namespace
}  // namespace pim
