// The screen flow end to end: launches, the road through the screens, the mask, the result, the back key.
#include "art/artwork.h"
#include "infra/event_manager.h"
#include "platform/core/scene.h"
#include "platform/flow/time.h"
#include "platform/io/application.h"
#include "platform/io/calendar.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "puzzle/game_config.h"
#include "puzzle/tile.h"
#include "screens/ui_level_select.h"
#include "screens/ui_main_menu.h"
#include "screens/ui_package_select.h"
#include "screens/ui_panel_pause.h"
#include "screens/ui_rate.h"
#include "screens/ui_tutorial.h"
#include "services/orvik_lib.h"
#include "support/game_fixture.h"
#include "support/rewards_fixture.h"

namespace pim {
namespace {

using test::CountingPanel;
using test::GameTest;

int Hinted() {
  const PlayState& state = GameManager::Instance()->state();
  int n = 0;
  for (int i = 0; i < state.pieceCount(); ++i) n += state.piece(i).hinted ? 1 : 0;
  return n;
}

TEST_F(GameTest, AFirstLaunchLandsInLevelOneWithTheTutorialAndARelaunchShowsTheMenu) {
  Launch();
  EXPECT_EQ(m_Store->GetInt(UIManager::kFirstOpenKey, 0), 1);
  EXPECT_TRUE(BlockerUp()) << "the three queued changes hold the touch blocker";
  Frames(20);
  EXPECT_TRUE(BlockerUp());
  WaitForChange();
  EXPECT_FALSE(BlockerUp());
  EXPECT_EQ(ui->screen(), ScreenState::Ingame);
  ASSERT_TRUE(game->levelLoaded());
  EXPECT_EQ((LevelAddress{game->group(), game->pack(), game->level()}), (LevelAddress{0, 0, 0}));
  EXPECT_EQ(Topmost(), "UITutorial");
  // Its card leaves the board and the stored pieces it explains in view: it stays below their lowest cells.
  {
    Vec2 card[4];
    ui->m_Tutorial->m_Card->GetWorldCorners(card);
    const Camera& camera = *Camera::main();
    const float cell = GameConfig::Instance()->m_BoardSize;
      // A cell's width below its centre is below any of its corners.
    auto lowest = [&](const Transform& t, float width) { return camera.WorldToScreenPoint(t.position() - Vec3{0, width, 0}).y; };
    for (const GameObject* c : game->mainBoard()->m_TileList) EXPECT_GT(lowest(c->transform(), cell), card[1].y);
    for (const Block* b : game->blocks())
      for (int i = 0; i < b->m_Tile.rows(); ++i)
        for (int j = 0; j < b->m_Tile.cols(); ++j)
          if (const Tile* t = b->m_Tile.at(i, j)) {
            EXPECT_GT(lowest(t->transform(), GameConfig::Instance()->m_SmallSize), card[1].y);
          }
  }
  EXPECT_FALSE(ui->m_PackageSelect->gameObject().activeSelf());
  EXPECT_FALSE(ui->m_LevelSelect->gameObject().activeSelf());
  EXPECT_TRUE(PlayerProfile::Instance()->IsClassicPackUnlocked(0));

  // Closing the tutorial plays three hints, a quarter second apart.
  ASSERT_TRUE(Tap("UITutorial.OnClose"));
  EXPECT_FALSE(Open("UITutorial"));
  Frames(20);
  EXPECT_EQ(Hinted(), 1);
  Frames(40);
  EXPECT_EQ(Hinted(), 3);

  Launch();
  Frames(60);
  EXPECT_EQ(ui->screen(), ScreenState::MainMenu);
  EXPECT_FALSE(game->levelLoaded());
  EXPECT_TRUE(ui->m_MainMenu->gameObject().activeSelf());
}

TEST_F(GameTest, StartingInALevelSkipsTheFirstLaunchAndLeadsIntoTheNormalFlow) {
  GameOptions options;
  options.level = LevelAddress{0, 0, 2};
  Launch(options);
  EXPECT_EQ(ui->screen(), ScreenState::Ingame);
  EXPECT_EQ(game->level(), 2);
  EXPECT_FALSE(m_Store->HasKey(UIManager::kFirstOpenKey));
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  ASSERT_TRUE(Tap("UIPanelPause.OnBackToLevel"));
  WaitForChange();
  EXPECT_EQ(ui->screen(), ScreenState::LevelSelect);
  Back();
  WaitForChange();
  EXPECT_EQ(ui->screen(), ScreenState::PackageSelect);

  // A level without a readable record leaves the player on its pack's levels, not on an empty board.
  options.level = LevelAddress{0, 3, 7};
  Launch(options);
  EXPECT_EQ(ui->screen(), ScreenState::MainMenu);
  EXPECT_FALSE(game->levelLoaded());
}

// Menu → packs → levels → a level (its back key pauses) → the win → result → Next → pause → levels → packs →
// menu → exit popup, all through the pointer and the back key: each masked change holds the touch blocker
// from the request to the swap, and nothing else does.
TEST_F(GameTest, ABotWalksTheScreensAndPlaysThroughThePointer) {
  auto changesTo = [&](ScreenState screen) {
    EXPECT_TRUE(BlockerUp()) << "from the request";
    WaitForChange();
    EXPECT_FALSE(BlockerUp()) << "after the swap";
    EXPECT_EQ(ui->screen(), screen);
  };
  // The backdrop's drifting triangles keep to the menus: in play they would pass behind the board.
  auto backdropShows = [&] {
    const auto& drifts = scene().Find("Decorations")->transform().children();
    return !drifts.empty() && drifts.front()->gameObject().activeInHierarchy();
  };
  SpriteLibrary::Load(BuildArtwork(16));
  Returning();
  Launch();
  EXPECT_FALSE(BlockerUp());
  EXPECT_TRUE(backdropShows());
  ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
  EXPECT_EQ(ui->screen(), ScreenState::MainMenu);
  EXPECT_EQ(EventSystem::RaycastAll(CentreOf(*Find("UIMainMenu.OnPlay"))), ui->m_PanelBlockTouch)
      << "no second tap reaches the menu behind the blocker";
  changesTo(ScreenState::PackageSelect);
  EXPECT_LT(ui->m_Mask->transform().localScale().x, UIManager::kMaskOpenScale) << "touches come back as the mask reopens";
  ASSERT_TRUE(Tap("UIPackageSelect.pack.0-0"));
  changesTo(ScreenState::LevelSelect);
  EXPECT_FALSE(Find("UILevelSelect.level.1")->IsInteractable()) << "only the first level is open";
  ASSERT_TRUE(Tap("UILevelSelect.level.0"));
  changesTo(ScreenState::Ingame);
  ASSERT_TRUE(game->levelLoaded());
  EXPECT_FALSE(backdropShows());

  // The HUD's back key pauses; the pause panel's own back key resumes.
  Back();
  EXPECT_EQ(Topmost(), "UIPanelPause:pause");
  Back();
  WaitClosed("UIPanelPause:pause");
  EXPECT_EQ(ui->screen(), ScreenState::Ingame);
  EXPECT_FALSE(BlockerUp());

  Win();
  ASSERT_TRUE(engine.RunUntil([&] { return Topmost() == "UIPanelResult"; }, 400));
  EXPECT_EQ(ui->screen(), ScreenState::Ingame);
  EXPECT_FALSE(BlockerUp());
  EXPECT_EQ(PlayerProfile::Instance()->GetCompletedLevels(0, 0), 1);
  Back();  // the result waits for Next
  EXPECT_EQ(Topmost(), "UIPanelResult");
  ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
  EXPECT_FALSE(BlockerUp()) << "the next level needs no mask";
  WaitClosed("UIPanelResult");
  EXPECT_TRUE(ui->openPopups().empty());
  ASSERT_TRUE(game->levelLoaded());
  EXPECT_EQ(game->level(), 1);

  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  EXPECT_EQ(Topmost(), "UIPanelPause:pause");
  ASSERT_TRUE(Tap("UIPanelPause.OnBackToLevel"));
  changesTo(ScreenState::LevelSelect);
  EXPECT_FALSE(game->levelLoaded());
  EXPECT_TRUE(ui->openPopups().empty());
  EXPECT_TRUE(Find("UILevelSelect.level.1")->IsInteractable()) << "the next level opened";
  EXPECT_TRUE(backdropShows());
  Back();
  changesTo(ScreenState::PackageSelect);
  Back();
  changesTo(ScreenState::MainMenu);
  Back();
  EXPECT_EQ(Topmost(), "ExitPopup");
  EXPECT_EQ(ui->screen(), ScreenState::MainMenu);
  EXPECT_FALSE(BlockerUp());
  Back();  // the popup's own back closes it, the menu does not open it again
  WaitClosed("ExitPopup");
  Frames(5);
  EXPECT_TRUE(ui->openPopups().empty());
}

TEST_F(GameTest, OneBackPressReachesOnlyTheTopmostPopupAndOneDuringAChangeWaitsForIt) {
  Returning();
  Launch();
  ASSERT_TRUE(Tap("UIMainMenu.OnSetting"));
  ui->ShowRatePopup();
  Frames(1);
  ASSERT_EQ(Topmost(), "UIRate");
  Back();
  WaitClosed("UIRate");
  EXPECT_TRUE(Open("UIPanelPause:setting")) << "the popup beneath waits for its own press";
  EXPECT_EQ(ui->screen(), ScreenState::MainMenu);
  Back();
  WaitClosed("UIPanelPause:setting");
  EXPECT_FALSE(Open("ExitPopup"));

  // Presses during a pending change are held as one: when the change has run it goes back from the packs, once.
  ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
  for (int i = 0; i < 3; ++i) {
    Back();
    Frames(5);
  }
  EXPECT_TRUE(ui->ChangePending());
  ASSERT_TRUE(engine.RunUntil([&] { return ui->screen() == ScreenState::PackageSelect; }, 120));
  ASSERT_TRUE(engine.RunUntil([&] { return ui->screen() == ScreenState::MainMenu && !ui->ChangePending(); }, 120));
  Frames(40);
  EXPECT_EQ(ui->screen(), ScreenState::MainMenu);
  EXPECT_TRUE(ui->m_MainMenu->gameObject().activeSelf());
  EXPECT_FALSE(ui->m_PackageSelect->gameObject().activeSelf());
  EXPECT_TRUE(ui->openPopups().empty()) << "the held press was spent on the packs, not on the menu's exit question";

  // A press while the pause panel's Levels is under way is not spent on the closing panel: it goes back
  // from the levels.
  GameOptions options;
  options.level = LevelAddress{0, 0, 0};
  Launch(options);
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  ASSERT_TRUE(Tap("UIPanelPause.OnBackToLevel"));
  Back();
  ASSERT_TRUE(engine.RunUntil([&] { return ui->screen() == ScreenState::LevelSelect; }, 120));
  ASSERT_TRUE(engine.RunUntil([&] { return ui->screen() == ScreenState::PackageSelect && !ui->ChangePending(); }, 120));
}

// The settings panel is built before the rate popup, yet opened after it, it is the one seen and tapped.
TEST_F(GameTest, ThePopupOpenedLastDrawsOnTopAndTakesTheTaps) {
  Returning();
  Launch();
  ui->ShowRatePopup();
  ui->ShowSetting();
  Frames(1);
  ASSERT_EQ(Topmost(), "UIPanelPause:setting");
  GameObject* hit = EventSystem::RaycastAll(CentreOf(*Find("UIPanelPause.OnSound")));
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform().IsChildOf(&ui->m_SettingMenu->transform()));
  ASSERT_TRUE(Tap("UIPanelPause.OnSound"));
  EXPECT_EQ(m_Store->GetInt("Sound", 1), 0);
  Back();
  WaitClosed("UIPanelPause:setting");
  EXPECT_EQ(Topmost(), "UIRate");
}

// A finger on a control as the popup grows in: the control moves out from under it, the tap still counts.
TEST_F(GameTest, ATapOnAControlWhilePopupsGrowInStillWorks) {
  Returning();
  Launch();
  for (const int frame : {1, 4, 10}) {
    SCOPED_TRACE(frame);
    ui->ShowSetting();
    Frames(frame);
    ASSERT_TRUE(Appearing());
    const Vec2 at = CentreOf(*Find("UIPanelPause.OnDone"));
    backend.PressAt(at);
    Frames(6);  // a tenth of a second on the glass
    backend.ReleaseAt(at);
    Frames(1);
    EXPECT_TRUE(ui->m_SettingMenu->GetComponent<UIPopup>()->closing()) << "Done was tapped";
    WaitClosed("UIPanelPause:setting");
  }
}

TEST_F(GameTest, TheResultShowsOncePerLevelAndOnlyWhileTheLevelIsOnScreen) {
  CountingPanel* result = nullptr;
  beforeStart = [&](Scene& s) {
    GameObject* o = s.CreateObject("UIPanelResult", &UIManager::Instance()->transform());
    result = o->AddComponent<CountingPanel>();
    o->SetActive(false);
    UIManager::Instance()->m_LevelResult = result;
  };
  Returning();
  GameOptions options;
  options.level = LevelAddress{0, 0, 0};
  Launch(options);
  ui->ShowResult();
  ui->ShowResult();  // a board refilled during the sequence, or a second sequence
  EXPECT_EQ(result->refreshes, 1);
  EXPECT_TRUE(result->IsShowing());

  // Pause and the back key do nothing from the board filling up until the next level.
  ui->OnNextLevel();
  EXPECT_FALSE(result->IsShowing());
  EXPECT_EQ(game->level(), 1);
  Win();
  EXPECT_TRUE(game->completing());
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  EXPECT_FALSE(Open("UIPanelPause:pause"));
  ASSERT_TRUE(engine.RunUntil([&] { return result->refreshes == 2; }, 400));

  // A result still on its way when the player has left the level is dropped.
  ui->OnNextLevel();
  ui->OnIngamePause();
  ui->OnBackToLevelSelect();
  WaitForChange();
  ui->ShowResult();
  EXPECT_EQ(result->refreshes, 2);
  EXPECT_FALSE(result->IsShowing());
}

TEST_F(GameTest, NextAfterAPacksLastLevelGoesToPackSelectionWithTheCupOfANewWin) {
  WriteLevel("0-0-79", test::kFourPieceLevel);
  m_Store->SetInt(PlayerProfile::ProgressKey(0, 0), 79);
  Returning();
  GameOptions options;
  options.level = LevelAddress{0, 0, 79};
  Launch(options);
  Win();
  GoOnAfterTheWin();
  ASSERT_TRUE(engine.RunUntil([&] { return ui->screen() == ScreenState::PackageSelect && !ui->ChangePending(); }, 400));
  EXPECT_TRUE(log.Contains("ShowCUP"));
  EXPECT_FALSE(game->levelLoaded()) << "no level of a pack past the catalogue or the next pack";
  ASSERT_TRUE(ui->m_PackageSelect->built()) << "tiles are built on first need";
  EXPECT_TRUE(PlayerProfile::Instance()->IsClassicPackUnlocked(1));
}

TEST_F(GameTest, TheLevelWalkNeedsDevModeAndStaysInsideThePack) {
  for (int level = 75; level < 80; ++level) WriteLevel("0-0-" + std::to_string(level), test::kFourPieceLevel);
  Returning();
  GameOptions options;
  options.level = LevelAddress{0, 0, 75};
  Launch(options);
  backend.PressKey(Key::Space);
  Frames(30);
  EXPECT_EQ(game->level(), 75) << "a player without --dev cannot skip levels";

  options.dev = true;
  Launch(options);
  backend.PressKey(Key::Space);
  Frames(1);
  backend.PressKey(Key::Space);  // a second press ends the walk rather than starting another
  Frames(60);
  EXPECT_EQ(game->level(), 76);
  backend.PressKey(Key::Space);
  Frames(120);
  EXPECT_EQ(game->level(), 79) << "the walk ends at the pack's last level";
  EXPECT_EQ(ui->screen(), ScreenState::Ingame);
}

TEST_F(GameTest, TheAdLoadingCoverHidesFiveSecondsAfterItsLatestShowing) {
  Returning();
  Launch();
  GameObject* cover = ui->m_LoadingObject;
  EventManager::TriggerEvent(events::kShowAdLoading);
  EXPECT_TRUE(cover->activeSelf());
  Frames(180);  // 3 s
  EventManager::TriggerEvent(events::kShowAdLoading);
  Frames(150);  // 5.5 s after the first
  EXPECT_TRUE(cover->activeSelf()) << "the first cover's timer must not hide the second";
  Frames(160);  // 5 s after the second
  EXPECT_FALSE(cover->activeSelf());
  EventManager::TriggerEvent(events::kShowAdLoading);
  EventManager::TriggerEvent(events::kInterstitialAdClosed);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(GameTest, TheRatePopupOpensTheStorePageAndTheExitPopupLeaves) {
  std::vector<std::string> opened;
  Application::SetUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Returning();
  Launch();
  OrvikLib::Instance()->m_StoreLink = "https://example.org/pimlaro";
  ASSERT_TRUE(Tap("UIMainMenu.OnRate"));
  ASSERT_TRUE(Tap("UIRate.OnRate5Stars"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/pimlaro"});
  EXPECT_TRUE(OrvikLib::Instance()->isWaitingAds) << "coming back from the store shows no interstitial";
  ASSERT_TRUE(Tap("UIRate.OnRate4Stars"));
  WaitClosed("UIRate");

  ui->ShowExitPopup();
  ASSERT_TRUE(Tap("ExitPopup.OnClose"));
  WaitClosed("ExitPopup");
  EXPECT_FALSE(Application::QuitRequested());
  ui->ShowExitPopup();
  ASSERT_TRUE(Tap("ExitPopup.OnExit"));
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
  Application::SetUrlLauncher({});
}

// Five stars with no store page to open send the player nowhere: the popup thanks them and closes, and the
// next return to the game is an ordinary one and gets its interstitial.
using RateTest = test::RewardsTest;
TEST_F(RateTest, FiveStarsWithoutAStorePageThankThePlayerCloseAndLeaveTheNextReturnItsInterstitial) {
  UseTestAds();
  Returning();
  GameOptions options;
  options.services = set.get();
  Launch(options);
  Frames(90);  // the interstitial loads
  ASSERT_TRUE(Tap("UIMainMenu.OnRate"));
  ASSERT_TRUE(Tap("UIRate.OnRate5Stars"));
  EXPECT_TRUE(log.Contains("No store page configured for this build"));
  EXPECT_EQ(ui->m_Rate->m_Title->text(), "Thank you!");
  WaitClosed("UIRate");
  EXPECT_FALSE(OrvikLib::Instance()->isWaitingAds);
  // The menu's Rate asks afresh.
  ASSERT_TRUE(Tap("UIMainMenu.OnRate"));
  EXPECT_EQ(Topmost(), "UIRate");
  EXPECT_EQ(ui->m_Rate->m_Title->text(), "Enjoying Pimlaro?");
  ASSERT_TRUE(Tap("UIRate.OnClose"));
  WaitClosed("UIRate");
  for (bool focused : {false, true}) {
    backend.SetFocus(focused);
    Frames(1);
  }
  EXPECT_TRUE(provider()->InterstitialShowing());
}

// The title shrinks to its row, and the row keeps clear of the close button on the phones' common sizes.
TEST_F(GameTest, TheRatePopupsTitleKeepsClearOfItsCloseButton) {
  for (const auto& [width, height] : {std::pair{1080, 1920}, {1080, 2400}, {720, 1280}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    backend.SetScreenSize(width, height);
    Returning();
    Launch();
    ASSERT_TRUE(Tap("UIMainMenu.OnRate"));
    Vec2 title[4], close[4];
    ui->m_Rate->m_Title->GetComponent<RectTransform>()->GetWorldCorners(title);
    Find("UIRate.OnClose")->GetComponent<RectTransform>()->GetWorldCorners(close);
    const bool apart = title[2].x <= close[0].x || title[0].y >= close[2].y || title[2].y <= close[0].y;
    EXPECT_TRUE(apart) << "title right edge " << title[2].x << ", close button left edge " << close[0].x;
  }
}

TEST_F(GameTest, TheMenuOpensAWaitingDailyGiftFromTheSecondDayOfPlay) {
  CountingPanel* gift = nullptr;
  beforeStart = [&](Scene& s) {
    GameObject* o = s.CreateObject("UIDailyReward", &UIManager::Instance()->transform());
    gift = o->AddComponent<CountingPanel>();
    o->SetActive(false);
    UIManager::Instance()->m_DailyGift = gift;
  };
  Returning();
  Calendar::SetTodayForTesting(Date{2026, 12, 17});
  Launch();
  EXPECT_EQ(PlayerProfile::Instance()->dailyGift().GetDayCount(), 1);
  EXPECT_FALSE(gift->IsShowing()) << "the first day's gift waits for the result panel";
  Calendar::SetTodayForTesting(Date{2026, 12, 18});
  Launch();
  EXPECT_TRUE(gift->IsShowing());
  EXPECT_FALSE(PlayerProfile::Instance()->dailyGift().HasNewGift());
  Calendar::SetTodayForTesting(std::nullopt);
}

// No band is kept for a banner that has not come (no ad provider): the menu's bar sits as low as its layout
// puts it. A banner made later raises the anchor, the screens and the bar with them.
TEST_F(GameTest, TheBannerSpaceRaisesTheBottomAnchorAndTheMenuBar) {
  Returning();
  Launch();
  auto barBottom = [&] {
    Frames(1);
    Vec2 c[4];
    ui->m_MainMenu->m_BottomBar->GetCanvasCorners(c);
    return c[0].y;
  };
  EXPECT_FLOAT_EQ(ui->m_BannerHeight, 0);
  EXPECT_FLOAT_EQ(ui->BannerSpace(), 0);
  const float lowest = barBottom();
  ui->SetBannerSize(100);
  EXPECT_FLOAT_EQ(ui->m_BannerHeight, 196);
  EXPECT_FLOAT_EQ(ui->m_AnchorBottom->anchoredPosition.y, 206);
  EXPECT_FLOAT_EQ(barBottom(), lowest + 206);
}

}  // namespace
}  // namespace pim
