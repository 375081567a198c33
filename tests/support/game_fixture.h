// The game scene over hand-made levels, driven through the pointer and the back key like a player does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/services/local_notifications.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scene.h"
#include "screens/ui_manager.h"
#include "screens/ui_panel.h"
#include "screens/ui_popup.h"
#include "support/bot.h"
#include "support/play_fixture.h"

namespace pim::test {

// Stands in for a panel another part of the game provides: counts what the screen flow asks of it.
class CountingPanel : public UIPanel {
 public:
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
};

class GameTest : public PlayTest {
 protected:
  // Every level the flow may reach is the four-piece fixture unless a test writes another.
  void SetUp() override {
    PlayTest::SetUp();
    for (int level = 0; level < 3; ++level) WriteLevel("0-0-" + std::to_string(level), kFourPieceLevel);
  }

  // A launch: the scene is built afresh over the same store and reminders, and its first frame runs.
  void Launch(GameOptions options = {}) {
    options.notifications = &reminders;
    engine.RegisterScene("Game", [options, this](Scene& s) {
      s.BeginBuild();
      BuildGameScene(s, options);
      if (beforeStart) beforeStart(s);
      s.EndBuild();
    });
    engine.LoadScene("Game");
    ui = UIManager::Instance();
    game = GameManager::Instance();
    Frames(1);
  }

  // A returning player: the first launch's guided level is behind them.
  void Returning() { m_Store->SetInt(UIManager::kFirstOpenKey, 1); }

  void WaitForChange() {
    ASSERT_TRUE(engine.RunUntil([&] { return !ui->ChangePending(); }, 120)) << "the screen change never ran";
    Frames(2);
  }

  // The active button with that id, laid out as it will be drawn.
  Button* Find(const std::string& id) {
    EventSystem::RaycastAll({0, 0});  // lays every canvas out
    std::vector<Button*> all;
    for (GameObject* root : scene().RootObjects()) root->GetComponentsInChildren(all);
    for (Button* b : all)
      if (b->id == id && b->isActiveAndEnabled()) return b;
    return nullptr;
  }

  Vec2 CentreOf(const Button& b) {
    Vec2 c[4];
    b.GetComponent<RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }

  // Press and release on the control, a frame each, once the popups have finished appearing (their controls
  // grow into place); false when no such control is showing.
  bool Tap(const std::string& id) {
    engine.RunUntil([&] { return !Appearing(); }, 60);
    Button* b = Find(id);
    if (!b) {
      ADD_FAILURE() << "no button " << id << " on screen";
      return false;
    }
    const Vec2 at = CentreOf(*b);
    backend.PressAt(at);
    Frames(1);
    backend.ReleaseAt(at);
    Frames(1);
    return true;
  }

  bool Appearing() {
    for (UIPopup* p : ui->openPopups())
      if (p->m_Animator && p->m_Animator->GetCurrentStateName() == "PanelAppear") return true;
    return false;
  }

  void Back() {
    backend.PressKey(Key::Escape);
    Frames(1);
  }

  bool Open(const std::string& reportName) {
    for (UIPopup* p : ui->openPopups())
      if (p->m_ReportName == reportName) return true;
    return false;
  }
  std::string Topmost() { return ui->openPopups().empty() ? "" : ui->openPopups().back()->m_ReportName; }
  bool BlockerUp() { return ui->m_PanelBlockTouch->activeSelf(); }

  // Runs until the popup has played its closing animation and gone.
  void WaitClosed(const std::string& reportName) {
    ASSERT_TRUE(engine.RunUntil([&] { return !Open(reportName); }, 120)) << reportName << " stayed open";
  }

  void Win() { PlayToTheWin(backend, engine, *game); }

  // After a win: Next on the result panel, or without one, the flow going on by itself.
  void GoOnAfterTheWin() {
    const int before = game->level();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return BoxShowing() || ResultShowing() || !game->levelLoaded() || game->level() != before; }, 400));
    // A fourth level with a video ready brings the mystery box first; declining it leads to the result.
    if (BoxShowing()) {
      ASSERT_TRUE(Tap("UIMysteryBox.LoseIt"));
      ASSERT_TRUE(engine.RunUntil([&] { return ResultShowing(); }, 60));
    }
    if (ResultShowing()) {
      ASSERT_TRUE(Tap("UIPanelResult.OnNext"));
    }
  }
  bool ResultShowing() { return ui->m_LevelResult && ui->m_LevelResult->IsShowing(); }
  bool BoxShowing() { return ui->m_MysteryBox && ui->m_MysteryBox->IsShowing(); }

  RecordedNotifications reminders;
  UIManager* ui = nullptr;
  // Runs on each launch's scene after it is built, before its first frame: tests plug panels in here.
  std::function<void(Scene&)> beforeStart;
};

}  // namespace pim::test
