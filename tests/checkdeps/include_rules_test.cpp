// The include check: a tiny tree of folders with one include of each kind, and the faults it must name; then
// the game's own table against faults that a line of layers let through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "include_rules.h"
#include "support/temp_dir.h"

namespace pim::checkdeps {
namespace {

const char* kRules = R"(# lowest first
root src
folder src/platform/io:
folder src/platform/core: src/platform/io
folder src/puzzle: src/platform/core src/platform/io
folder src/services: src/puzzle/events.h src/platform/io
folder src/app: src/puzzle
header SDL: src/platform
)";

class IncludeRulesTest : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(dir.Path()) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::vector<std::string> Check(const std::string& text = kRules) {
    std::string error;
    auto rules = IncludeRules::Parse(text, error);
    EXPECT_TRUE(rules) << error;
    return rules ? CheckIncludes(*rules, dir.Path()) : std::vector<std::string>{};
  }
  test::TempDir dir;
};

TEST_F(IncludeRulesTest, NamesEachIncludeOutsideTheFoldersLineByFileAndLine) {
  Write("src/platform/io/log.h", "#pragma once\n");
  Write("src/platform/core/scene.h", "#pragma once\n#include \"platform/io/log.h\"\n");
  Write("src/puzzle/board.h", "#pragma once\n");
  Write("src/puzzle/events.h", "#pragma once\n");
  Write("src/app/app.h", "#pragma once\n");
  // Allowed: own folder beside the file, the folders named, one named header, SDL in the platform.
  Write("src/puzzle/board.cpp",
        "#include \"board.h\"\n#include \"platform/core/scene.h\"\n#include \"platform/io/log.h\"\n#include <vector>\n");
  Write("src/services/ads.cpp", "#include \"puzzle/events.h\"\n#include \"platform/io/log.h\"\n");
  Write("src/platform/io/window.cpp", "#include <SDL.h>\n");
  // Upward, sideways, reached only through a used folder, the rest of a folder one header of which is named,
  // and a library kept to the platform.
  Write("src/platform/core/scene.cpp", "#include \"platform/core/scene.h\"\n\n#include \"puzzle/board.h\"\n");
  Write("src/puzzle/tile.cpp", "// tile\n#  include \"app/app.h\"\n#include <SDL2/SDL.h>\n");
  Write("src/app/main.cpp", "#include \"puzzle/board.h\"\n#include \"platform/io/log.h\"\n");
  Write("src/services/pacing.cpp", "#include \"puzzle/board.h\"\n");

  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "src/app/main.cpp:2: \"platform/io/log.h\" is in src/platform/io, which src/app may not "
                         "include (it uses src/puzzle)",
                         "src/platform/core/scene.cpp:3: \"puzzle/board.h\" is in src/puzzle, which src/platform/core "
                         "may not include (it uses src/platform/io)",
                         "src/puzzle/tile.cpp:2: \"app/app.h\" is in src/app, which src/puzzle may not include (it "
                         "uses src/platform/core, src/platform/io)",
                         "src/puzzle/tile.cpp:3: <SDL2/SDL.h> may be included only under src/platform",
                         "src/services/pacing.cpp:1: \"puzzle/board.h\" is in src/puzzle, which src/services may not "
                         "include (it uses src/puzzle/events.h, src/platform/io)",
                     }));
}

TEST(IncludeRulesParse, RefusesALineOfNoKnownForm) {
  std::string error;
  EXPECT_FALSE(IncludeRules::Parse("root src\nfolder src/a src/b\n", error));
  EXPECT_EQ(error, "line 2 is not 'root PATH', 'folder PATH: USED...' or 'header PREFIX: FOLDER...'");
}

// Faults that the table as a line of layers accepted: the editor reaching into the rewards, the solver into
// sound. The game's own rules, as CMake wrote them, must refuse both, and a test reaching past what its folder
// and the layers it links may include.
TEST_F(IncludeRulesTest, TheGamesTableRefusesWhatALineOfLayersAccepted) {
  std::ifstream in(PIM_INCLUDE_RULES);
  ASSERT_TRUE(in) << PIM_INCLUDE_RULES;
  std::ostringstream text;
  text << in.rdbuf();
  Write("src/rewards/ui_store.h", "#pragma once\n");
  Write("src/sound/sound_manager.h", "#pragma once\n");
  Write("src/scene/game_scene.h", "#pragma once\n");
  Write("src/rules/solver.h", "#pragma once\n");
  Write("src/editor/level_editor.cpp", "#include \"rules/solver.h\"\n#include \"rewards/ui_store.h\"\n");
  Write("src/rules/solver.cpp", "#include \"rules/solver.h\"\n#include \"sound/sound_manager.h\"\n");
  Write("tests/rules/solver_test.cpp", "#include \"rules/solver.h\"\n#include \"scene/game_scene.h\"\n");

  const std::vector<std::string> faults = Check(text.str());
  ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0].rfind("src/editor/level_editor.cpp:2: \"rewards/ui_store.h\" is in src/rewards, which src/editor "
                            "may not include", 0), 0u) << faults[0];
  EXPECT_EQ(faults[1].rfind("src/rules/solver.cpp:2: \"sound/sound_manager.h\" is in src/sound, which src/rules may "
                            "not include (it uses src/platform/base)", 0), 0u) << faults[1];
  EXPECT_EQ(faults[2].rfind("tests/rules/solver_test.cpp:2: \"scene/game_scene.h\" is in src/scene, which tests/rules "
                            "may not include", 0), 0u) << faults[2];
}

}  // namespace
}  // namespace pim::checkdeps
