// Which level folders a run reads: an installed game's headless runs leave the player's edited levels alone.
#include "app/level_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/resources.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// Sets up a packaged level folder in a temporary directory and checks which folders
// ChooseLevelDirs picks for different command lines. Each case goes through CommandLine::Parse,
// and the player folder stands in where --data is not given. An empty played folder means that no
// edited levels are read: so it is for plain headless, screenshot and input runs, and when
// --level-dir names the packaged folder itself. Naming a data or level folder, or adding --editor,
// brings edited levels back to a headless run.
TEST(LevelDirsTest, AnInstalledGamesHeadlessRunsPlayEditedLevelsOnlyWhenToldWhere) {
  test::TempDir dir;
  // Installed: the packaged levels beside the program, no source tree around them.
  std::filesystem::create_directories(dir.File("install/resources/level"));
  const std::string packaged = dir.File("install/resources/level");
  Resources::SetRoot(dir.File("install/resources"));
  const std::string player = dir.File("player"), other = dir.File("other"), edits = dir.File("edits");

  struct Case {
    std::vector<std::string> args;
    std::string editor, played;
  };
  const Case cases[] = {
      {{}, player + "/level", player + "/level"},
      {{"--headless"}, player + "/level", ""},
      {{"--screenshot", "x.png"}, player + "/level", ""},
      {{"--input", "drag.txt"}, player + "/level", ""},
      {{"--headless", "--data", other}, other + "/level", other + "/level"},
      {{"--headless", "--level-dir", edits}, edits, edits},
      {{"--headless", "--editor"}, player + "/level", player + "/level"},
      {{"--level-dir", packaged}, packaged, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = CommandLine::Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    SCOPED_TRACE(c.args.empty() ? "a window" : c.args[0] + " " + c.args.back());
    const LevelDirs dirs = ChooseLevelDirs(*options, options->dataDir.empty() ? player : options->dataDir);
    EXPECT_EQ(dirs.editor, c.editor);
    EXPECT_EQ(dirs.played, c.played);
  }
  // The resource root is shared by the process, so it is reset before the temporary folder goes.
  Resources::SetRoot("");
}

}  // namespace
}  // namespace pim
