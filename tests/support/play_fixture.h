// A play scene without artwork over a temporary resources folder of hand-made levels.
#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "infra/simple_pool.h"
#include "platform/base/log.h"
#include "platform/io/memory_settings_store.h"
#include "progress/player_profile.h"
#include "platform/base/resources.h"
#include "platform/render/camera.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "puzzle/game_config.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "platform/flow/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "services/orvik_lib.h"
#include "scene/play_scene.h"
#include "support/engine_fixture.h"

namespace pim::test {

// Two rows: colour 1 and 2 fill the top row, colour 3 and 4 the bottom one around an obstacle.
//   row 0: 1 1 1 2 2 2
//   row 1: 3 3 3 -1 4 4
inline const char* kFourPieceLevel =
    R"({"m_Pack":0,"m_ID":0,"m_Width":6,"m_Height":2,"m_Board":[1,1,1,2,2,2,3,3,3,-1,4,4],"m_Index":[0,1,2,3]})";

// Records what the play controller reports, in order.
struct RecordingEvents : PlayEvents {
  std::vector<std::string> calls;
  void PlayButtonClick() override { calls.push_back("click"); }
  void PlayReleaseBlock() override { calls.push_back("release"); }
  void PlaySnapOnBoard() override { calls.push_back("snap"); }
  void PlayBoardFulfilled() override { calls.push_back("full"); }
  void LogEventPlayLevel(int p, int l) override { calls.push_back("play " + std::to_string(p) + "-" + std::to_string(l)); }
  // The profile's record of the win is read back when analytics and the result hear of it.
  void LogEventWinLevel(int p, int l) override {
    calls.push_back("win " + std::to_string(p) + "-" + std::to_string(l) + Progress());
  }
  void ShowResult() override { calls.push_back("result" + Progress()); }
  static std::string Progress() {
    PlayerProfile* profile = PlayerProfile::Instance();
    return profile ? " stars " + std::to_string(profile->GetStar()) : " no profile";
  }
  bool Has(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

// What the result's Next button does, for tests of the play area without screens: a won level is followed
// by the next one and the interstitial gate is asked.
struct NextAfterWin : PlayEvents {
  int advanced = 0;
  void ShowResult() override {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    ++advanced;
    game->ReleaseLevel();
    game->LoadNextLevel();
    if (OrvikLib* lib = OrvikLib::Instance()) lib->ShowInterstitialAfterWin(advanced, {});
  }
};

class PlayTest : public EngineTest {
 protected:
  PlayTest() : EngineTest(1.0 / 60.0) {}

  void SetUp() override {
    static std::atomic<int> counter{0};
    m_Root = std::filesystem::temp_directory_path() /
             ("pim_play_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(m_Root / "level");
    Resources::SetRoot(m_Root.string());
    m_Store = std::make_unique<MemorySettingsStore>();
    Settings::SetStore(m_Store.get());
    Log::SetConsoleEnabled(false);
    SimplePool::Release();
    WriteLevel("0-0-0", kFourPieceLevel);
  }

  void TearDown() override {
    SimplePool::Release();
    Resources::SetRoot("");
    Settings::SetStore(nullptr);
    Log::SetConsoleEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
  }

  void WriteLevel(const std::string& name, const std::string& text) {
    std::ofstream(m_Root / "level" / (name + ".json")) << text;
  }

  // Builds the scene and runs its first frame, so the pools are warm. The recorder hears everything;
  // with advance a won level is followed by the next one, without it a won level stays on screen.
  void Build(bool dev = false, bool advance = false) {
    PlayOptions options;
    options.dev = dev;
    options.services = services;
    // A fresh scene each time, so a test can build again for another case.
    engine.RegisterScene("Play", [options](Scene& s) { BuildPlayScene(s, options); });
    engine.LoadScene("Play");
    game = GameManager::Instance();
    next = NextAfterWin{};
    if (advance) game->listeners().Subscribe(&next, PlayListenerOrder::Result);
    game->listeners().Subscribe(&events, PlayListenerOrder::Result);
    Frames(1);
  }

  // Starts over for the next case of a table.
  void Again() {
    TearDown();
    SetUp();
    events = RecordingEvents{};
  }

  void Load(int group = 0, int pack = 0, int level = 0) {
    game->PrepareToPlay();
    ASSERT_TRUE(game->LoadLevel(group, pack, level));
  }

  Board& main() { return *game->mainBoard(); }
  const PlayState& state() { return game->state(); }
  const PlayPiece& pieceOf(const Block& block) {
    for (std::size_t i = 0; i < game->blocks().size(); ++i)
      if (game->blocks()[i] == &block) return state().piece(static_cast<int>(i));
    ADD_FAILURE() << "not a piece of the level";
    return state().piece(0);
  }
  bool OnBoard(const Block& block) { return pieceOf(block).spot == PieceSpot::Board; }
  const Grid2D<bool>& flags() { return state().board().m_Flag; }
  float W() { return main().m_TileW; }
  float H() { return main().m_TileH; }

  // Where the pointer goes so the dragged piece's top-left corner lands on corner.
  Vec3 PointerFor(const Block& block, Vec3 corner) { return corner - block.m_TopLeftDelta - Vec3{0, 1, 0}; }
  Vec3 TileOf(const Block& block) {
    for (int i = 0; i < block.m_Tile.rows(); ++i)
      for (int j = 0; j < block.m_Tile.cols(); ++j)
        if (block.m_Tile.at(i, j)) return block.m_Tile.at(i, j)->transform().position();
    return {};
  }

  // Press on the piece, carry it, and let go where its corner lands on corner.
  void Drag(Block& block, Vec3 corner) {
    backend.PressAtWorld(TileOf(block));
    Frames(1);
    backend.MoveToWorld(PointerFor(block, corner));
    Frames(1);
    backend.ReleaseAtWorld(PointerFor(block, corner));
    Frames(1);
  }
  // The solution place of a piece: where its hint ghost waits.
  Vec3 SolutionCorner(const Block& block) { return block.hint->GetTopLeftPos(); }

  std::filesystem::path m_Root;
  std::unique_ptr<MemorySettingsStore> m_Store;
  RecordingEvents events;
  NextAfterWin next;
  ServiceSet* services = nullptr;  // set before Build to lay out the outside services
  GameManager* game = nullptr;
  CaptureLogSink log;
};

}  // namespace pim::test
