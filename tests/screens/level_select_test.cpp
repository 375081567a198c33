// Level selection and its pager: the looks of the buttons, the page it opens on, and swipes between pages.
#include "platform/flow/time.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "screens/horizontal_scroll_snap.h"
#include "screens/ui_level_button.h"
#include "screens/ui_level_select.h"
#include "support/game_fixture.h"

namespace pim {
namespace {

class LevelSelectTest : public test::GameTest {
 protected:
  void ToLevels(int completed) {
    m_Store->SetInt(PlayerProfile::ProgressKey(0, 0), completed);
    Returning();
    Launch();
    ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
    WaitForChange();
    ASSERT_TRUE(Tap("UIPackageSelect.pack.0-0"));
    WaitForChange();
    ASSERT_EQ(ui->screen(), ScreenState::LevelSelect);
  }
  UILevelSelect& levels() { return *ui->m_LevelSelect; }
  float ContentX() { return levels().m_Content->anchoredPosition.x; }

  // A horizontal drag across the middle of the pager: dx pixels over the given seconds.
  void Swipe(float dx, float seconds) {
    const Vec2 from{540, 1000};
    backend.PressAt(from);
    Frames(1);
    const int steps = std::max(2, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
      backend.MoveTo(from + Vec2{dx * static_cast<float>(i) / static_cast<float>(steps), 0});
      Frames(1);
    }
    backend.ReleaseAt(from + Vec2{dx, 0});
    Frames(1);
  }
  int PageAfterGlide() {
    Frames(150);
    return levels().m_ScrollSnap->PageAtContent();
  }
};

TEST_F(LevelSelectTest, ButtonsShowCompletedCurrentAndLockedLevelsOnThePageOfTheNextOne) {
  struct Case {
    int completed;
    float contentX;
  };
  for (const Case& c : {Case{0, 0}, Case{20, -1080}, Case{79, -3240}, Case{80, -3240}}) {
    ToLevels(c.completed);
    EXPECT_FLOAT_EQ(ContentX(), c.contentX) << c.completed << " completed";
    for (int i = 0; i < kLevelsPerPack; ++i) {
      const int want = i < c.completed ? UILevelButton::kCompleted : i == c.completed ? UILevelButton::kCurrent : UILevelButton::kLocked;
      const UILevelButton& b = *levels().m_Buttons[static_cast<std::size_t>(i)];
      ASSERT_EQ(b.status(), want) << "level " << i << " with " << c.completed << " completed";
      EXPECT_EQ(b.m_StarImage->activeSelf(), want == UILevelButton::kCompleted);
      EXPECT_EQ(b.m_TextLevel->gameObject().activeSelf(), want != UILevelButton::kLocked);
      EXPECT_EQ(b.m_Button->interactable(), want != UILevelButton::kLocked);
    }
  }
  EXPECT_EQ(levels().m_Buttons[4]->m_TextLevel->text(), "5");
  EXPECT_EQ(levels().m_PackName->text(), "Classic A");
}

TEST_F(LevelSelectTest, TappingALevelStartsItAndLockedOnesIgnoreTaps) {
  ToLevels(5);
  ASSERT_TRUE(Tap("UILevelSelect.level.6"));
  Frames(40);
  EXPECT_EQ(ui->screen(), ScreenState::LevelSelect);
  EXPECT_FALSE(log.Contains("Level clicked: 6"));
  WriteLevel("0-0-4", test::kFourPieceLevel);
  ASSERT_TRUE(Tap("UILevelSelect.level.4"));  // a replay
  EXPECT_TRUE(log.Contains("Level clicked: 4"));
  WaitForChange();
  EXPECT_EQ(ui->screen(), ScreenState::Ingame);
  EXPECT_EQ(game->level(), 4);
}

// Swipes and arrows step from the page on screen, whichever of them turned it last and wherever it opened.
TEST_F(LevelSelectTest, SwipesAndArrowsTurnPagesFromThePageOnScreen) {
  struct Step {
    char kind;  // 's' a swipe of dx pixels over seconds; 'n' and 'b' the next and back arrows; 'N' next, no wait
    float dx = 0, seconds = 0;
  };
  struct Case {
    int completed;  // it opens on page completed / 20
    std::vector<Step> steps;
    int page;
  };
  const Case cases[] = {
      {20, {{'s', -50, 0.3f}}, 2},   // short and quick: on
      {20, {{'s', -50, 0.7f}}, 1},   // short and slow: back
      {20, {{'s', -100, 0.7f}}, 2},  // long: on
      {20, {{'s', 100, 0.3f}}, 0},   // long the other way: back a page
      {20, {{'s', -6, 0.2f}}, 1},    // not a swipe
      {40, {{'s', -100, 0.3f}}, 3},  // onto the last page
      {79, {{'s', -200, 0.2f}}, 3},  // past the last page there is nowhere to go
      {40, {{'n'}}, 3},              // the arrows start from the page it opened on
      {40, {{'b'}}, 1},
      {80, {{'n'}}, 3},
      {20, {{'s', -100, 0.3f}, {'n'}}, 3},  // an arrow after a swipe goes on from the swipe's page
      {40, {{'b'}, {'s', 100, 0.3f}}, 0},   // and a swipe after an arrow from the arrow's
      {0, {{'N'}, {'N'}}, 2},               // two quick taps, two pages
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.completed << " completed, " << c.steps.size() << " steps, first " << c.steps[0].kind);
    ToLevels(c.completed);
    for (const Step& step : c.steps) {
      if (step.kind == 's') Swipe(step.dx, step.seconds);
      else ASSERT_TRUE(Tap(step.kind == 'b' ? "UILevelSelect.OnBackScreen" : "UILevelSelect.OnNextScreen"));
      if (step.kind != 'N') Frames(150);
    }
    EXPECT_EQ(PageAfterGlide(), c.page);
  }
  // The dot follows the content: half way along on page 1.5 of 0..3 is a fraction of 0.5.
  levels().m_Content->anchoredPosition = {-1620, 0};
  EXPECT_FLOAT_EQ(levels().m_ScrollSnap->GetPositionInPercentage(), 0.5f);
}

// A glide still running when the player leaves ends there: the next pack opens on its own page and stays.
TEST_F(LevelSelectTest, AGlideLeftRunningDoesNotCarryIntoTheNextVisit) {
  ToLevels(0);
  ASSERT_TRUE(Tap("UILevelSelect.OnNextScreen"));
  Back();
  WaitForChange();
  ASSERT_EQ(ui->screen(), ScreenState::PackageSelect);
  ASSERT_TRUE(Tap("UIPackageSelect.pack.0-0"));
  WaitForChange();
  EXPECT_EQ(PageAfterGlide(), 0);
  ASSERT_TRUE(Tap("UILevelSelect.OnNextScreen"));
  EXPECT_EQ(PageAfterGlide(), 1);
}

TEST(HorizontalScrollSnapTest, FewerThanTwoPagesHaveNoFraction) {
  HeadlessBackend backend;
  Engine engine(backend);
  GameObject* o = engine.scene().CreateObject("Pager");
  auto* content = engine.scene().CreateObject("Content", &o->transform())->AddComponent<RectTransform>();
  auto* snap = o->AddComponent<HorizontalScrollSnap>();
  snap->ScreensContainer = content;
  snap->m_ChildSize = 1080;
  engine.RunFrames(1);
  content->anchoredPosition = {-300, 0};
  EXPECT_EQ(snap->GetPositionInPercentage(), 0.0f);
}

}  // namespace
}  // namespace pim
