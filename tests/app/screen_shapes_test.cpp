// Every screen on every shape, read through the state report: started at a size and turned or resized to it
// while running, each control on screen, a finger wide and apart from the others, the board and the stored
// pieces clear of the bars and of each other.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/state_report.h"
#include "platform/base/resources.h"
#include "platform/core/backend.h"
#include "screens/ui_manager.h"
#include "support/game_fixture.h"
#include "support/screen_shapes.h"

namespace pim {
namespace {

using nlohmann::json;

using Shape = test::ScreenShape;

// A control is at least this many CSS pixels each way.
constexpr float kFinger = 48;

enum class Where { FirstLaunch, InTheHand, Result, Menu, Packs, Levels, Pause, DailyReward, Languages };

const char* Name(Where w) {
  switch (w) {
    case Where::FirstLaunch: return "first launch";
    case Where::InTheHand: return "a piece in the hand";
    case Where::Result: return "result";
    case Where::Menu: return "main menu";
    case Where::Packs: return "packs";
    case Where::Levels: return "levels";
    case Where::Pause: return "pause";
    case Where::DailyReward: return "daily reward";
    case Where::Languages: return "the list of languages";
  }
  return "";
}

struct Box {
  float x0, y0, x1, y1;
  static Box Of(const json& r) {
    const float x = r["x"].get<float>(), y = r["y"].get<float>();
    return {x, y, x + r["w"].get<float>(), y + r["h"].get<float>()};
  }
  // Sharing more than a pixel's width each way; rounding may make neighbours touch.
  bool Overlaps(const Box& o) const { return x0 < o.x1 - 1 && o.x0 < x1 - 1 && y0 < o.y1 - 1 && o.y0 < y1 - 1; }
  bool Inside(int w, int h) const { return x0 >= -1 && y0 >= -1 && x1 <= static_cast<float>(w) + 1 && y1 <= static_cast<float>(h) + 1; }
};

class ScreenShapesTest : public test::GameTest, public ::testing::WithParamInterface<Shape> {
 protected:
  // The packaged levels: a first launch plays the real first level, and play shows a large real board.
  void SetUp() override {
    GameTest::SetUp();
    Resources::SetRoot("");
  }

  void Resize(int w, int h) {
    backend.SetScreenSize(w, h);
    Screen::Set(w, h);
  }

  // Launches at the given size and goes where a player goes to see the screen.
  void Reach(Where where) {
    GameOptions options;
    if (where == Where::FirstLaunch) {
      Launch();
      ASSERT_TRUE(engine.RunUntil([&] { return Open("UITutorial") && !ui->ChangePending(); }, 300));
      return;
    }
    Returning();
    if (where == Where::InTheHand || where == Where::Result || where == Where::Pause) {
      // The largest pack's second-to-last level: a full-sized board, and no mystery box before its result.
      options.level = LevelAddress{0, 13, 78};
      Launch(options);
      ASSERT_TRUE(game->levelLoaded());
      if (where == Where::Pause) {
        ASSERT_TRUE(Tap("UIIngame.OnMenu"));
      } else if (where == Where::Result) {
        Win();
        ASSERT_TRUE(engine.RunUntil([&] { return ResultShowing(); }, 400));
      } else {
        Block& piece = *game->blocks().front();
        backend.PressAtWorld(piece.Center());
        Frames(1);
        backend.MoveToWorld(piece.Center() + Vec3{0.3f, 0.6f, 0});
        Frames(1);
        ASSERT_EQ(game->state().lifted(), 0);
      }
      return;
    }
    Launch();
    if (where == Where::DailyReward) ui->ShowDailyGift();
    if (where == Where::Languages) {
      ASSERT_TRUE(Tap("UIMainMenu.OnSetting"));
      ASSERT_TRUE(Tap("UIPanelPause.OnLanguage"));
    }
    if (where == Where::Packs || where == Where::Levels) {
      ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
      WaitForChange();
    }
    if (where == Where::Levels) {
      ASSERT_TRUE(Tap("UIPackageSelect.pack.0-0"));
      WaitForChange();
    }
  }

  json Report() {
    engine.RunUntil([&] { return !Appearing(); }, 60);
    Frames(1);
    return json::parse(DescribeState(engine.scene(), Screen::width(), Screen::height()));
  }

  // The screen and the topmost popup the route leads to.
  static std::pair<const char*, const char*> Expected(Where where) {
    switch (where) {
      case Where::FirstLaunch: return {"UIIngame", "UITutorial"};
      case Where::InTheHand: return {"UIIngame", ""};
      case Where::Result: return {"UIIngame", "UIPanelResult"};
      case Where::Menu: return {"UIMainMenu", ""};
      case Where::Packs: return {"UIPackageSelect", ""};
      case Where::Levels: return {"UILevelSelect", ""};
      case Where::Pause: return {"UIIngame", "UIPanelPause:pause"};
      case Where::DailyReward: return {"UIMainMenu", "UIDailyReward"};
      case Where::Languages: return {"UIMainMenu", "UILanguageList"};
    }
    return {"", ""};
  }

  void Check(const json& report, const Shape& shape, Where where) {
    SCOPED_TRACE(Name(where));
    const auto [screen, popup] = Expected(where);
    ASSERT_EQ(report["screen"], screen);
    ASSERT_EQ(report["popups"].empty() ? std::string() : report["popups"].back().get<std::string>(), popup);
    const float finger = kFinger * static_cast<float>(shape.pixelRatio) - 1;
    std::vector<std::pair<std::string, Box>> tappable;
    for (const json& b : report["buttons"]) {
      const std::string id = b["id"];
      const Box box = Box::Of(b["rect"]);
      // A pack tile may be half scrolled out of its list; nothing else may be cut, by the screen or a list.
      if (b["clipped"].get<bool>()) {
        EXPECT_EQ(id.rfind("UIPackageSelect.pack.", 0), 0u) << id << " is cut off";
        continue;
      }
      EXPECT_TRUE(box.Inside(shape.w, shape.h)) << id;
      if (b["covered"].get<bool>()) continue;  // under a popup or a card: not to be tapped now
      EXPECT_GE(box.x1 - box.x0, finger) << id << " is too narrow for a finger";
      EXPECT_GE(box.y1 - box.y0, finger) << id << " is too short for a finger";
      for (const auto& [other, otherBox] : tappable) {
        EXPECT_FALSE(box.Overlaps(otherBox)) << id << " overlaps " << other;
      }
      tappable.emplace_back(id, box);
    }
    EXPECT_FALSE(tappable.empty()) << "something to tap";

    const json& areas = report["areas"];
    const bool playing = where == Where::FirstLaunch || where == Where::InTheHand || where == Where::Pause;
    if (!playing) return;
    ASSERT_FALSE(areas["board"].is_null());
    const Box board = Box::Of(areas["board"]);
    EXPECT_TRUE(board.Inside(shape.w, shape.h)) << "the board";
    std::vector<Box> parts = {board};
    if (!areas["storage"].is_null()) {
      const Box storage = Box::Of(areas["storage"]);
      EXPECT_TRUE(storage.Inside(shape.w, shape.h)) << "the stored pieces";
      EXPECT_FALSE(storage.Overlaps(board)) << "the stored pieces and the board";
      parts.push_back(storage);
    }
    ASSERT_TRUE(report.contains("bars"));
    for (const json& bar : report["bars"]) {
      for (const Box& part : parts) EXPECT_FALSE(part.Overlaps(Box::Of(bar))) << "a part of the play area under a bar";
    }
  }

  void CheckEverywhere(bool turnedWhileRunning) {
    const Shape shape = GetParam();
    // Turned: reached on the other orientation of the same screen, then turned to this one mid-screen.
    for (Where where : {Where::FirstLaunch, Where::InTheHand, Where::Result, Where::Menu, Where::Packs, Where::Levels,
                        Where::Pause, Where::DailyReward, Where::Languages}) {
      SCOPED_TRACE(turnedWhileRunning ? "turned to this shape while running" : "started at this shape");
      if (turnedWhileRunning) Resize(shape.h, shape.w);
      else Resize(shape.w, shape.h);
      Reach(where);
      if (turnedWhileRunning) {
        backend.SetScreenSize(shape.w, shape.h);
        Frames(2);
        if (where == Where::InTheHand) {
          EXPECT_EQ(game->state().lifted(), 0) << "still in the hand";
        }
      }
      Check(Report(), shape, where);
      Again();
      Resources::SetRoot("");
    }
  }
};

TEST_P(ScreenShapesTest, EveryScreenFitsWhenStartedAtThisShape) { CheckEverywhere(false); }

TEST_P(ScreenShapesTest, EveryScreenFitsWhenTurnedToThisShapeWhileRunning) { CheckEverywhere(true); }

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(test::kScreenShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pim
