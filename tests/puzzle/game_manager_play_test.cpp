// Pick-up, drag, snap, completion, hint and restart through the pointer and the controller.
#include "platform/core/backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/play_fixture.h"

namespace pim {
namespace {

using test::PlayTest;

// Two one-cell pieces, far apart.
const char* kTwoSingles = R"({"m_Width":3,"m_Height":1,"m_Board":[1,0,2],"m_Index":[0,1]})";

// Shifts the whole block by the gap between one of its tiles and the target, so the caller needn't
// know where the block's own origin lies. The tile argument must be that tile's current world
// position.
void MoveTileTo(Block& block, Vec3 tile, Vec3 target) {
  block.transform().SetPosition(block.transform().position() + (target - tile));
}

TEST_F(PlayTest, PickUpTakesTheNearestPieceWithinTwoUnitsAndTiesKeepTheEarlier) {
  WriteLevel("0-0-1", kTwoSingles);
  Build();
  Load(0, 0, 1);
  Block& a = *game->blocks()[0];
  Block& b = *game->blocks()[1];
  // Low in the storage band, too far from the board for a released piece to land on it.
  const Vec3 q{0, -8.5f, 0};
  struct Case {
    float ax, bx;  // tile x of each piece, relative to the press
    Block* picked;
  };
  // The first two cases swap sides at equal distance and still pick a, so list order breaks the
  // tie, not left or right. The pairs around 2 pin the reach, with the other piece parked at 30
  // where it cannot interfere.
  const Case cases[] = {
      {-1, 1, &a}, {1, -1, &a}, {-1.5f, 1, &b}, {2.001f, 30, nullptr}, {1.999f, 30, &a}, {30, -1.999f, &b},
  };
  for (const Case& c : cases) {
    MoveTileTo(a, TileOf(a), q + Vec3{c.ax, 0, 0});
    MoveTileTo(b, TileOf(b), q + Vec3{c.bx, 0, 0});
    backend.PressAtWorld(q);
    Frames(1);
    GameObject* expected = c.picked ? &c.picked->gameObject() : nullptr;
    EXPECT_EQ(game->held(), expected) << c.ax << " " << c.bx;
    EXPECT_EQ(game->dragging(), c.picked != nullptr);
    backend.Release();
    // The glide has to finish before the next case, or its tween would go on moving the piece
    // after MoveTileTo has placed it.
    Frames(20);  // a picked piece glides home
  }
}

TEST_F(PlayTest, APressOverAUiControlPicksNothingUp) {
  Build();
  Load();
  Block& piece = *game->blocks()[0];
  const Vec3 at = TileOf(piece);
  Canvas* canvas = scene().FindObjectOfType<Canvas>();
  GameObject* button = scene().CreateObject("Button", &canvas->transform());
  RectTransform* rect = button->AddComponent<RectTransform>();
  // Anchored to the canvas's bottom-left corner, the button can take the point from ScreenToCanvas
  // as its position and so lies right over the piece.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = canvas->ScreenToCanvas(Camera::main()->WorldToScreenPoint(at));
  rect->sizeDelta = {200, 200};
  button->AddComponent<UIImage>();
  Frames(1);
  backend.PressAtWorld(at);
  Frames(1);
  EXPECT_FALSE(game->dragging());
  // Pressing the same point again with the button hidden shows that the button, and not a missed
  // piece, stopped the first press.
  button->SetActive(false);
  backend.Release();
  Frames(1);
  backend.PressAtWorld(at);
  Frames(1);
  EXPECT_TRUE(game->dragging());
}

// The state has the piece placed at once; the picture eases there, on lift as on snap.
TEST_F(PlayTest, ReleaseNearAGridPointSnapsThePieceOntoItAndBothEndsOfTheDragAreEased) {
  Build();
  Load();
  Block& piece = *game->blocks()[0];
  const float storageScale = GameConfig::Instance()->StorageScale();
  backend.PressAtWorld(TileOf(piece));
  Frames(1);
  // One frame after the press the scale must lie strictly between the stored size and full size;
  // five frames later it must be exactly 1.
  const float lifted = piece.transform().localScale().x;
  EXPECT_GT(lifted, storageScale);
  EXPECT_LT(lifted, 1.0f) << "the piece grows, not in one frame";
  Frames(5);
  EXPECT_FLOAT_EQ(piece.transform().localScale().x, 1.0f);

  // Columns are half a tile width apart, so moving one full width to the right means two columns.
  const Vec3 gridPoint = main().m_TopLeftPos + Vec3{W(), 0, 0};  // row 0, column 2
  const Vec3 at = PointerFor(piece, gridPoint + Vec3{0.4f * W(), -0.3f * H(), 0});
  backend.MoveToWorld(at);
  Frames(1);
  backend.ReleaseAtWorld(at);
  Frames(1);
  EXPECT_TRUE(OnBoard(piece));
  EXPECT_EQ(pieceOf(piece).at, (GridPos{0, 2}));
  // The three-cell piece at column 2 takes columns 2 to 4 of row 0 and nothing else.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(flags().at(0, c), c >= 2 && c <= 4) << c;
  EXPECT_FALSE(piece.shadow->activeSelf());
  EXPECT_EQ(events.calls.back(), "snap");
  EXPECT_GT(Distance2D(piece.GetTopLeftPos(), gridPoint), 0.01f) << "the piece settles, not in one frame";
  Frames(10);
  EXPECT_NEAR(Distance2D(piece.GetTopLeftPos(), gridPoint), 0, 1e-4);
  EXPECT_EQ(piece.transform().localScale(), Vec3::One());
}

// Piece 1 sits in place, so piece 0 does not fit at (0, 2); (0, 0) is 0.6 of a cell away, in reach.
TEST_F(PlayTest, ADropBesideABlockedPlaceTakesTheFitWithinReachBeforeGlidingHome) {
  Build();
  Load();
  Block& top = *game->blocks()[0];
  Block& right = *game->blocks()[1];
  Drag(right, SolutionCorner(right));
  ASSERT_TRUE(OnBoard(right));
  const Vec3 tl = main().m_TopLeftPos;
  // The closest place, (0, 2), is only 0.2 of a cell away but needs column 3, which piece 1 holds.
  // The next fit, (0, 0), is 0.8 away, so the piece goes home. At 0.6 below, the same fit is
  // taken, so the reach lies between the two.
  Drag(top, tl + Vec3{0.8f * W(), 0, 0});
  EXPECT_FALSE(OnBoard(top)) << "0.8 of a cell is out of reach";
  EXPECT_EQ(events.calls.back(), "release");
  // Lets the glide home finish, so that TileOf and PointerFor work from a piece at rest.
  Frames(15);
  backend.PressAtWorld(TileOf(top));
  Frames(1);
  backend.MoveToWorld(PointerFor(top, tl + Vec3{0.6f * W(), 0, 0}));
  Frames(1);
  ASSERT_TRUE(top.shadow->activeSelf()) << "the shadow shows where the drop will land";
  // Adding m_TopLeftDelta to the shadow's position gives its top-left corner, which must lie on
  // the grid point itself and not on the pointer's offset from it.
  EXPECT_NEAR(Distance2D(top.shadow->transform().position() + top.m_TopLeftDelta, tl), 0, 1e-4);
  backend.ReleaseAtWorld(PointerFor(top, tl + Vec3{0.6f * W(), 0, 0}));
  Frames(1);
  EXPECT_TRUE(OnBoard(top));
  EXPECT_EQ(pieceOf(top).at, (GridPos{0, 0}));
  EXPECT_EQ(events.calls.back(), "snap");
  Frames(10);
  EXPECT_NEAR(Distance2D(top.GetTopLeftPos(), tl), 0, 1e-4);
}

TEST_F(PlayTest, ShadowShowsWhereTheDraggedPieceWouldLand) {
  Build();
  Load();
  Block& piece = *game->blocks()[0];
  backend.PressAtWorld(TileOf(piece));
  Frames(1);
  backend.MoveToWorld(PointerFor(piece, main().m_TopLeftPos + Vec3{0.1f, -0.1f, 0}));
  Frames(1);
  ASSERT_TRUE(piece.shadow->activeSelf());
  EXPECT_NEAR(Distance2D(piece.shadow->transform().position() + piece.m_TopLeftDelta, main().m_TopLeftPos), 0, 1e-4);
  EXPECT_EQ(piece.transform().position().z, -4);
  // The piece is still held here, so the shadow has to go as soon as no landing place is in reach,
  // without waiting for the release.
  backend.MoveToWorld({0, -9, 0});
  Frames(1);
  EXPECT_FALSE(piece.shadow->activeSelf());
  EXPECT_EQ(flags(), Grid2D<bool>(2, 6, false)) << "the shadow never marks the board";
}

TEST_F(PlayTest, DropsThatDoNotFitGlideHomeAndChangeNoFlag) {
  Build();
  Load();
  Block& top = *game->blocks()[0];
  Block& right = *game->blocks()[1];
  Drag(right, SolutionCorner(right));
  ASSERT_TRUE(OnBoard(right));
  const Grid2D<bool> before = flags();
  const Vec3 tl = main().m_TopLeftPos;
  // Each corner is also at least a full cell from (0, 0), where the piece would fit; the first is
  // 0.5 W across and H down, which comes to W because H is 0.866 W. A nearer corner could land
  // there instead of gliding home.
  const Vec3 corners[] = {
      tl + Vec3{0.5f * W(), -H(), 0},  // row 1: over the obstacle
      tl + Vec3{W(), 0, 0},            // over the placed piece
      tl + Vec3{2 * W(), 0, 0},        // past the right edge
      tl + Vec3{0, 3 * H(), 0},        // above the board
  };
  for (Vec3 corner : corners) {
    events.calls.clear();
    Drag(top, corner);
    EXPECT_FALSE(OnBoard(top));
    EXPECT_EQ(flags(), before);
    // The whole list is compared, so a stray "snap" from a refused drop would fail here.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"click", "release"}));
    Frames(15);
    EXPECT_NEAR(Distance2D(top.transform().position(), top.m_StartPosition), 0, 1e-5);
    EXPECT_NEAR(top.transform().localScale().x, GameConfig::Instance()->StorageScale(), 1e-5);
  }
}

TEST_F(PlayTest, PickingUpAPlacedPieceFreesItsCellsAtOnce) {
  Build();
  Load();
  Block& piece = *game->blocks()[0];
  Drag(piece, SolutionCorner(piece));
  ASSERT_TRUE(flags().at(0, 0));
  backend.PressAtWorld(TileOf(piece));
  Frames(1);
  EXPECT_EQ(pieceOf(piece).spot, PieceSpot::Lifted);
  // The cells are freed on pick-up and not on the next drop, so the piece's own old place is open
  // to it while it is in the hand.
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(flags().at(0, c));
  EXPECT_EQ(piece.transform().localScale(), Vec3::One());
}

TEST_F(PlayTest, FillingTheBoardRunsTheCompletionInOrder) {
  // Runs once for a level not yet won and once for a replay; only the first earns a star.
  for (int before : {0, 1}) {
    SCOPED_TRACE(before);
    Build();
    // Set before Load and before the win, since the profile's count decides whether the win is a
    // first one.
    PlayerProfile::Instance()->SetCompletedLevels(0, 0, 0, before);
    Load();
    std::vector<Block*> pieces = game->blocks();
    for (Block* b : pieces) Drag(*b, SolutionCorner(*b));
    EXPECT_TRUE(state().IsFull());
    // The last drop reports the full board before its own snap. Four drags leave more than three
    // calls, so stepping back three from the end stays inside the list.
    const std::vector<std::string> tail(events.calls.end() - 3, events.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"click", "full", "snap"}));
    events.calls.clear();

    // The sweep lights every tile once, band by band, then the pieces break up.
    engine.RunUntil([&] { return pieces[0]->m_Tile.at(0, 0)->isDropping; }, 200);
    // A glow object stays active after its fade, so this check after the sweep proves that no tile
    // was passed over. Falling tiles have left their piece's transform, which lets them move on
    // their own.
    for (Block* b : pieces)
      for (int i = 0; i < b->m_Tile.rows(); ++i)
        for (int j = 0; j < b->m_Tile.cols(); ++j)
          if (Tile* t = b->m_Tile.at(i, j)) {
            EXPECT_TRUE(t->m_GlowRenderer->gameObject().activeSelf());
            EXPECT_TRUE(t->isDropping);
            EXPECT_EQ(t->transform().parent(), nullptr);
          }
    // The profile has the win (a star only the first time) before analytics hears of it.
    const int stars = before == 0 ? 1 : 0;
    // Only the win has been reported when the tiles start to fall; the result follows about one
    // second later, as the timing below checks.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"win 0-0 stars " + std::to_string(stars)}));
    // A replay leaves the count at 1, because winning level 0 again completes nothing new.
    EXPECT_EQ(PlayerProfile::Instance()->GetCompletedLevels(0, 0), 1);
    EXPECT_EQ(game->wonForTheFirstTime(), before == 0);
    const float fallAt = Time::time();
    const float y = TileOf(*pieces[0]).y;
    engine.RunUntil([&] { return events.calls.size() == 2; }, 200);
    EXPECT_NEAR(Time::time() - fallAt, 1.0f, 0.05f);
    EXPECT_LT(pieces[0]->m_Tile.at(0, 0)->transform().position().y, y) << "the tiles fall";
    EXPECT_EQ(events.calls.back(), "result stars " + std::to_string(stars));
    Again();
  }
}

TEST_F(PlayTest, TheInstantWinKeyWorksOnlyInDeveloperMode) {
  for (bool dev : {false, true}) {
    Build(dev);
    Load();
    backend.PressKey(Key::F);
    // Long enough for the sweep, the break-up and the second before the result, so without
    // developer mode a missing event means that the key did nothing.
    Frames(200);
    EXPECT_EQ(events.Has("win 0-0 stars 1"), dev);
    EXPECT_EQ(events.Has("result stars 1"), dev);
    Again();
  }
}

TEST_F(PlayTest, HintsGoToUnhintedMisplacedPiecesAndStayShownAfterARestart) {
  Build();
  Load();
  std::vector<Block*> pieces = game->blocks();
  Drag(*pieces[2], SolutionCorner(*pieces[2]));
  ASSERT_TRUE(state().IsInPlace(2));

  // Hints go in piece order, skipping piece 2: the three calls mark pieces 0, 1 and 3, and a
  // fourth has nothing left to show.
  ASSERT_TRUE(game->OnHint());
  Block& ghost = *pieces[0]->hint;
  EXPECT_TRUE(ghost.gameObject().activeSelf());
  // The ghost pops in at double size and shrinks to 1, which is checked again after the pop.
  EXPECT_FLOAT_EQ(ghost.transform().localScale().x, 2.0f);
  EXPECT_TRUE(game->OnHint());
  EXPECT_TRUE(game->OnHint());
  EXPECT_TRUE(state().piece(3).hinted);
  EXPECT_FALSE(state().piece(2).hinted) << "a piece at its solution place is passed over";
  EXPECT_FALSE(game->HintAvailable());
  EXPECT_FALSE(game->OnHint());

  Frames(40);  // pop done, blinking
  EXPECT_FLOAT_EQ(ghost.transform().localScale().x, 1.0f);
  float lo = 1, hi = 0;
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    const float a = ghost.m_Tile.at(0, 0)->alpha();
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_GE(lo, 0.4f - 1e-4f);
  EXPECT_LE(hi, 0.8f + 1e-4f);
  // The bounds alone would pass for a ghost of constant alpha; the spread over 60 frames proves
  // that it blinks.
  EXPECT_GT(hi - lo, 0.3f);

  // Restart sends every piece back to storage, so piece 2 is no longer in its place and can be
  // hinted, while the other three stay marked as hinted.
  game->OnRestart();
  Frames(15);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Block& b = *pieces[i];
    EXPECT_FALSE(OnBoard(b));
    EXPECT_EQ(b.hint->gameObject().activeSelf(), i != 2) << "the ghosts bought stay, piece " << i;
    EXPECT_NEAR(Distance2D(b.transform().position(), b.m_StartPosition), 0, 1e-5);
  }
  EXPECT_EQ(flags(), Grid2D<bool>(2, 6, false));
  EXPECT_TRUE(game->OnHint()) << "the piece that was in place is left";
  EXPECT_TRUE(pieces[2]->hint->gameObject().activeSelf());
  EXPECT_FALSE(game->OnHint());
}

// The state report and bots press where a piece is reported; that press must pick that piece up.
TEST_F(PlayTest, EachPieceIsReportedWithItsColourItsPlaceAndACentreThatPicksItUp) {
  Build();
  Load();
  ASSERT_EQ(game->pieceCount(), 4);
  // One piece on the board and three in storage, so both kinds of reported centre are pressed.
  Drag(*game->blocks()[2], SolutionCorner(*game->blocks()[2]));
  Frames(10);
  for (int i = 0; i < game->pieceCount(); ++i) {
    SCOPED_TRACE(i);
    // Read afresh on each turn and before the press, because the press lifts the piece and a
    // placed one would then stop being reported as placed.
    const GameManager::PieceView view = game->pieceView(i);
    EXPECT_EQ(view.color, i + 1);
    EXPECT_EQ(view.placed, i == 2);
    backend.PressAtWorld(view.center);
    Frames(1);
    EXPECT_EQ(game->held(), &game->blocks()[static_cast<std::size_t>(i)]->gameObject());
    backend.Release();
    Frames(20);
  }
}

// A taller screen sees more of the world (the camera is fitted first), so it keeps the board and the stored
// pieces as large as a 16:9 one does.
TEST_F(PlayTest, TallerScreensKeepTheHalfWidthAndTheBoardSize) {
  struct Case {
    int w, h;
    float halfWidth, boardSize;
  };
  const Case cases[] = {{1080, 1920, 5.4f, 1.3f}, {1080, 2400, 5.4f, 1.3f}, {1080, 2520, 5.4f, 1.3f}};
  for (const Case& c : cases) {
    // The screen size is set before Build, so the scene is laid out for it from its first frame.
    backend.SetScreenSize(c.w, c.h);
    Screen::Set(c.w, c.h);
    Build();
    EXPECT_NEAR(game->playRegion().width() / 2, c.halfWidth, 1e-4) << c.h;
    // No level is loaded here, so this is the cell size the scene starts with, not one fitted to a
    // level.
    EXPECT_NEAR(GameConfig::Instance()->m_BoardSize, c.boardSize, 1e-4) << c.h;
    Again();
  }
}

// Each level's cell is the largest that fits the width of the view and the height left above the storage band.
TEST_F(PlayTest, SmallBoardsGrowAndLargeOnesShrinkToTheBandAboveTheStorage) {
  Build();
  const PlayRegion& region = game->playRegion();
  // The lower limit leaves room for the storage band and two gaps; the upper one keeps a single
  // gap below the top of the region.
  const float bandTop = region.top - kPlayGap, bandBottom = region.bottom + 2 * kPlayGap + kStorageBandHeight;
  Load();  // 6 columns, 2 rows: limited by the width
  // Six interlocking columns span (6 + 1) / 2 = 3.5 cells, and the view is 10.8 wide less 0.5, so
  // the cell is 10.3 / 3.5, about 2.94.
  EXPECT_NEAR(GameConfig::Instance()->m_BoardSize, (2 * 5.4f - 0.5f) / 3.5f, 1e-4);
  EXPECT_GT(GameConfig::Instance()->m_BoardSize, kDefaultBoardSize);
  EXPECT_NEAR(main().m_TileW, GameConfig::Instance()->m_BoardSize, 1e-6);
  game->ReleaseLevel();

  // 3 columns and 12 rows: limited by the band's height, and every row inside it.
  std::string cells;
  // Two pieces of 18 cells each: colour 1 fills rows 0 to 5 and colour 2 rows 6 to 11.
  for (int i = 0; i < 36; ++i) cells += (i ? "," : "") + std::to_string(i < 18 ? 1 : 2);
  WriteLevel("0-0-1", R"({"m_Pack":0,"m_ID":1,"m_Width":3,"m_Height":12,"m_Board":[)" + cells +
                          R"(],"m_Index":[0,1]})");
  Load(0, 0, 1);
  const float cell = GameConfig::Instance()->m_BoardSize;
  // Three columns span only 2 cells, so the width would allow 10.3 / 2 = 5.15. Twelve rows of
  // 0.866 cell each need far more room, and the height sets the size.
  EXPECT_NEAR(cell, (bandTop - bandBottom) / (12 * 0.8660254f), 1e-4);
  // Half of the twelve rows lie on each side of the centre, so six row heights up and down reach
  // the board's outer edges.
  EXPECT_LE(main().m_CenterPos.y + 6 * main().m_TileH, bandTop + 1e-4);
  EXPECT_GE(main().m_CenterPos.y - 6 * main().m_TileH, bandBottom - 1e-4);
}

}  // namespace
}  // namespace pim
