// Scripted runs end to end: a script drags a piece through the real pointer path into its place, the level is
// won, the next one follows, and the state report says so; a bad script stops the run naming its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/render/camera.h"
#include "puzzle/block.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

using nlohmann::json;

// One piece of three cells, then a level of two pieces to go on to.
const char* kOnePiece = R"({"m_Width":3,"m_Height":1,"m_Board":[1,1,1],"m_Index":[0]})";
const char* kTwoPieces = R"({"m_Width":4,"m_Height":1,"m_Board":[1,1,2,2],"m_Index":[0,1]})";

class ScriptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.File("resources/level"));
    std::ofstream(dir.File("resources/level/0-0-0.json")) << kOnePiece;
    std::ofstream(dir.File("resources/level/0-0-1.json")) << kTwoPieces;
    Resources::SetRoot(dir.File("resources"));
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Resources::SetRoot("");
    Log::SetConsoleEnabled(true);
  }

  std::vector<std::string> Args(std::vector<std::string> more) {
    std::vector<std::string> args{"--level", "0-0-0", "--size", "540x960"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  std::string Script(const std::string& text) {
    const std::string path = dir.File("input-" + std::to_string(++m_Scripts) + ".txt");
    std::ofstream(path) << text;
    return path;
  }
  json Report(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
  }

  // Screen pixels from the top left, as a script writes them.
  static std::string At(Vec3 world) { return AtScreen(Camera::main()->WorldToScreenPoint(world)); }
  static std::string AtScreen(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", p.x, 960.0 - p.y);
    return text;
  }
  // Where the result panel's Next button will be once the panel has appeared (at its full size).
  static std::string NextButton() {
    std::vector<Button*> all;
    for (GameObject* root : Engine::Current()->scene().RootObjects()) root->GetComponentsInChildren(all, true);
    for (Button* b : all) {
      if (b->id != "UIPanelResult.OnNext") continue;
      for (Transform* t = &b->transform(); t; t = t->parent()) t->SetLocalScale(1.0f);
      Vec2 c[4];
      b->GetComponent<RectTransform>()->GetWorldCorners(c);
      return AtScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
    ADD_FAILURE() << "no Next button";
    return "0 0";
  }

  test::TempDir dir;
  int m_Scripts = 0;
};

TEST_F(ScriptedRunTest, ADragScriptedInScreenPixelsWinsTheLevel) {
  // A first run finds where the piece lies and where it belongs, in screen pixels.
  std::string press, drop, next;
  {
    std::string error;
    App look(*CommandLine::Parse(Args({"--headless", "--frames", "2"}), error));
    ASSERT_TRUE(look.Start());
    while (look.Frame()) {
    }
    const Block& piece = *GameManager::Instance()->blocks().at(0);
    const Tile* tile = piece.m_Tile.at(0, 0) ? piece.m_Tile.at(0, 0) : piece.m_Tile.at(0, 1);
    press = At(tile->transform().position());
    // The dragged piece floats a unit above the finger, its corner where it will land.
    drop = At(piece.hint->GetTopLeftPos() - piece.m_TopLeftDelta - Vec3{0, 1, 0});
    next = NextButton();
    EXPECT_EQ(look.Finish(), 0);
  }

  const std::string input = Script("# carry the piece home, then go on from the result\nat 0.2 press " + press + "\nmove " +
                                   drop + "\nrelease " + drop + "\nat 3.5 press " + next + "\nrelease " + next + "\n");
  const std::string state = dir.File("state.json");
  std::string error;
  App run(*CommandLine::Parse(Args({"--input", input, "--state", state, "--frames", "300"}), error));
  EXPECT_EQ(run.Run(), 0);
  const json report = Report(state);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["screen"], "UIIngame");
  EXPECT_EQ(report["level"], "0-0-1") << "the win led on to the next level";
  EXPECT_EQ(report["stars"], 1);
  EXPECT_EQ(report["switches"], json({{"sound", true}, {"music", true}, {"reminders", true}}));
  ASSERT_EQ(report["pieces"].size(), 2u);
  for (const json& p : report["pieces"]) {
    EXPECT_FALSE(p["placed"]);
    EXPECT_GT(p["centre"]["y"], 480) << "new pieces wait in the storage area, in the lower half";
  }
}

// Drivers aim at the board's cells: a placed piece is reported where the cells it covers are.
TEST_F(ScriptedRunTest, TheReportedBoardShowsWhereAPlacedPieceSits) {
  std::string press, drop;
  {
    std::string error;
    App look(*CommandLine::Parse({"--level", "0-0-1", "--size", "540x960", "--headless", "--frames", "2"}, error));
    ASSERT_TRUE(look.Start());
    while (look.Frame()) {
    }
    const Block& piece = *GameManager::Instance()->blocks().at(0);
    const Tile* tile = piece.m_Tile.at(0, 0) ? piece.m_Tile.at(0, 0) : piece.m_Tile.at(0, 1);
    press = At(tile->transform().position());
    drop = At(piece.hint->GetTopLeftPos() - piece.m_TopLeftDelta - Vec3{0, 1, 0});
    look.Finish();
  }
  const std::string input = Script("at 0.2 press " + press + "\nmove " + drop + "\nrelease " + drop + "\n");
  const std::string state = dir.File("placed.json");
  std::string error;
  App run(*CommandLine::Parse({"--level", "0-0-1", "--size", "540x960", "--input", input, "--state", state, "--frames", "120"}, error));
  EXPECT_EQ(run.Run(), 0);
  const json report = Report(state);
  ASSERT_EQ(report["board"].size(), 4u) << "one entry per playable cell";
  const json& board = report["board"];
  const json* placed = nullptr;
  for (const json& p : report["pieces"]) {
    if (p["placed"]) placed = &p;
  }
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ((*placed)["color"], 1);
  // The first colour covers the first two cells of the row.
  const double x = (board[0]["x"].get<double>() + board[1]["x"].get<double>()) / 2;
  const double y = (board[0]["y"].get<double>() + board[1]["y"].get<double>()) / 2;
  EXPECT_NEAR((*placed)["centre"]["x"].get<double>(), x, 1.5);
  EXPECT_NEAR((*placed)["centre"]["y"].get<double>(), y, 1.5);
}

TEST_F(ScriptedRunTest, TheDevKeyWinsOnlyInDeveloperMode) {
  std::string next;
  {
    std::string error;
    App look(*CommandLine::Parse(Args({"--headless", "--frames", "2"}), error));
    ASSERT_TRUE(look.Start());
    while (look.Frame()) {
    }
    next = NextButton();
    EXPECT_EQ(look.Finish(), 0);
  }
  const std::string input = Script("at 0.2 key F\nat 3 press " + next + "\nrelease " + next + "\n");
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    const std::string state = dir.File(dev ? "dev.json" : "plain.json");
    std::vector<std::string> args = Args({"--input", input, "--state", state, "--frames", "240"});
    if (dev) args.push_back("--dev");
    std::string error;
    App run(*CommandLine::Parse(args, error));
    EXPECT_EQ(run.Run(), 0);
    const json report = Report(state);
    EXPECT_EQ(report["level"], dev ? "0-0-1" : "0-0-0");
    ASSERT_EQ(report["pieces"].size(), dev ? 2u : 1u);
  }
}

TEST_F(ScriptedRunTest, ABadScriptStopsTheRunNamingItsLine) {
  CaptureLogSink log;
  const std::string input = Script("press 10 10\n\nat 1 wave\n");
  const std::string state = dir.File("never.json");
  std::string error;
  App bad(*CommandLine::Parse(Args({"--input", input, "--state", state}), error));
  EXPECT_EQ(bad.Run(), 2);
  EXPECT_TRUE(log.ContainsError("Input file " + input + ", line 3: unknown action 'wave'"));
  EXPECT_FALSE(std::filesystem::exists(state));

  App missing(*CommandLine::Parse(Args({"--input", dir.File("absent.txt")}), error));
  EXPECT_EQ(missing.Run(), 2);
  EXPECT_TRUE(log.ContainsError("Input file " + dir.File("absent.txt") + " can't be read"));
}

}  // namespace
}  // namespace pim
