// The editor scene headless, with small artwork, over a temporary level folder, with the pointer and the
// buttons at hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "art/artwork.h"
#include "editor/level_editor.h"
#include "infra/simple_pool.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/settings_store.h"
#include "platform/render/sprite_library.h"
#include "puzzle/board.h"
#include "rules/level_info.h"
#include "scene/editor_scene.h"
#include "support/engine_fixture.h"
#include "support/screen_taps.h"
#include "support/temp_dir.h"

namespace pim::test {

class EditorTest : public EngineTest {
 public:
  EditorTest() : EngineTest(1.0 / 60.0) {}

  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Settings::SetStore(&m_Store);
    SpriteLibrary::Load(BuildArtwork(40));
    SimplePool::Release();
    session = std::make_shared<EditorSession>();
    session->options.levelDir = dir.Path();
    LevelInfo::SetEditedFolder(dir.Path());
  }

  void TearDown() override {
    SimplePool::Release();
    LevelInfo::SetEditedFolder("");
    Settings::SetStore(nullptr);
    Log::SetConsoleEnabled(true);
  }

  // Builds the scene and runs its first frame, which opens the first level.
  void Open() {
    engine.RegisterScene("Editor", [s = session](Scene& scene) { BuildEditorScene(scene, s); });
    engine.LoadScene("Editor");
    Frames(1);
    editor = LevelEditor::Instance();
    ASSERT_NE(editor, nullptr);
  }

  Vec2 CentreOf(const std::string& name) {
    GameObject* o = scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? ScreenCentreOf(*o) : Vec2{};
  }
  // A tap on a UI control, the way the author clicks it.
  void Click(const std::string& name) { TapScreen(backend, engine, CentreOf(name)); }
  Vec3 CellCentre(int row, int col) { return editor->mainBoard()->GetTilePositionFromBoardPosition(row, col, 0); }
  // Press on the cell, let go on the same cell.
  void PaintAt(int row, int col) {
    backend.PressAtWorld(CellCentre(row, col));
    Frames(1);
    backend.ReleaseAtWorld(CellCentre(row, col));
    Frames(1);
  }
  int Cell(int row, int col) { return editor->mainBoard()->m_Map.at(row, col); }

  // Paints rows of values from the top-left corner straight into the board, as a loaded file would.
  void Paint(const std::vector<std::vector<int>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        editor->Paint(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  }

  std::string Path(const std::string& file) const { return dir.File(file); }
  void Write(const std::string& file, const std::string& text) { std::ofstream(Path(file), std::ios::binary) << text; }
  std::string Read(const std::string& file) const {
    std::ifstream in(Path(file), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& file) const { return std::filesystem::exists(Path(file)); }

  TempDir dir;
  MemorySettingsStore m_Store;
  std::shared_ptr<EditorSession> session;
  LevelEditor* editor = nullptr;
  CaptureLogSink log;
};

// Three pieces of Classic A that interlock one way only, with an obstacle:
//   row 0: 1 1 1 2 2 -1
//   row 1: 3 3 3 2 2
inline const std::vector<std::vector<int>> kSoundLevel = {{1, 1, 1, 2, 2, -1}, {3, 3, 3, 2, 2}};

}  // namespace pim::test
