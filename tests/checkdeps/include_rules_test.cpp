// The include check: a tiny tree of folders with one include of each kind, and the faults it must name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "include_rules.h"
#include "support/temp_dir.h"

namespace pim::checkdeps {
namespace {

const char* kRules = R"(# lowest first
root src
folder src/platform/io:
folder src/platform/core: src/platform/io
folder src/puzzle: src/platform/core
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
  std::vector<std::string> Check() {
    std::string error;
    auto rules = IncludeRules::Parse(kRules, error);
    EXPECT_TRUE(rules) << error;
    return rules ? CheckIncludes(*rules, dir.Path()) : std::vector<std::string>{};
  }
  test::TempDir dir;
};

TEST_F(IncludeRulesTest, NamesEachUpwardIncludeByFileAndLine) {
  Write("src/platform/io/log.h", "#pragma once\n");
  Write("src/platform/core/scene.h", "#pragma once\n#include \"platform/io/log.h\"\n");
  Write("src/puzzle/board.h", "#pragma once\n");
  Write("src/app/app.h", "#pragma once\n");
  // Allowed: own folder beside the file, a folder used directly, one reached through it, SDL in the platform.
  Write("src/puzzle/board.cpp",
        "#include \"board.h\"\n#include \"platform/core/scene.h\"\n#include \"platform/io/log.h\"\n#include <vector>\n");
  Write("src/platform/io/window.cpp", "#include <SDL.h>\n");
  // Upward, sideways and a library kept to the platform.
  Write("src/platform/core/scene.cpp", "#include \"platform/core/scene.h\"\n\n#include \"puzzle/board.h\"\n");
  Write("src/puzzle/tile.cpp", "// tile\n#  include \"app/app.h\"\n#include <SDL2/SDL.h>\n");

  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "src/platform/core/scene.cpp:3: \"puzzle/board.h\" is in src/puzzle, which src/platform/core "
                         "may not include (it uses src/platform/io)",
                         "src/puzzle/tile.cpp:2: \"app/app.h\" is in src/app, which src/puzzle may not include (it "
                         "uses src/platform/core)",
                         "src/puzzle/tile.cpp:3: <SDL2/SDL.h> may be included only under src/platform",
                     }));
}

TEST(IncludeRulesParse, RefusesALineOfNoKnownForm) {
  std::string error;
  EXPECT_FALSE(IncludeRules::Parse("root src\nfolder src/a src/b\n", error));
  EXPECT_EQ(error, "line 2 is not 'root PATH', 'folder PATH: USED...' or 'header PREFIX: FOLDER...'");
}

}  // namespace
}  // namespace pim::checkdeps
