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
  EXPECT_EQ(game->m_Level, 4);
}

TEST_F(LevelSelectTest, SwipesTurnPagesByDistanceAndSpeedFromThePageOnScreen) {
  struct Case {
    float dx, seconds;
    int page;  // from page 1
  };
  const Case cases[] = {
      {-50, 0.3f, 2},   // short and quick: on
      {-50, 0.7f, 1},   // short and slow: back
      {-100, 0.7f, 2},  // long: on
      {100, 0.3f, 0},   // long the other way: back a page
      {-6, 0.2f, 1},    // not a swipe
  };
  for (const Case& c : cases) {
    ToLevels(20);  // opens on page 1, which the drag counter never saw
    Swipe(c.dx, c.seconds);
    EXPECT_EQ(PageAfterGlide(), c.page) << c.dx << " px in " << c.seconds << " s";
  }
  // Past the last page there is nowhere to go.
  ToLevels(79);
  Swipe(-200, 0.2f);
  EXPECT_EQ(PageAfterGlide(), 3);
  // The dot follows the content: half way along on page 1.5 of 0..3 is a fraction of 0.5.
  levels().m_Content->anchoredPosition = {-1620, 0};
  EXPECT_FLOAT_EQ(levels().m_ScrollSnap->GetPositionInPercentage(), 0.5f);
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
