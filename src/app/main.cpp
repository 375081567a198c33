// Pimlaro's entry point: reads the command line and runs the game.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/level_dirs.h"
#include "platform/io/data_paths.h"
#include "rules/level_info.h"
#include "scene/editor_scene.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<pim::CommandLine> options = pim::CommandLine::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "pimlaro: %s (pimlaro --help lists the options)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(pim::CommandLine::Usage(), stdout);
    return 0;
  }
  // The editor wants room for its two boards and its buttons.
  if (options->editor && !options->RunsHeadless() && options->width == 0) {
    options->width = 720;
    options->height = 1280;
  }
  pim::App app(*options);
  // The app registers the play scene itself; levels saved in the editor's folder are played before the packaged
  // ones. A build without the tools has neither.
  if (pim::kToolsBuilt) {
    auto editor = std::make_shared<pim::EditorSession>();
    const std::string dataDir = options->dataDir.empty() ? pim::DataPaths::DefaultDataDir() : options->dataDir;
    const pim::LevelDirs levelDirs = pim::ChooseLevelDirs(*options, dataDir);
    editor->options.levelDir = levelDirs.editor;
    editor->options.prefix = options->prefix;
    if (options->editor) editor->options.level = options->level;
    if (!levelDirs.played.empty()) pim::LevelInfo::SetEditedFolder(levelDirs.played);
    app.RegisterScene("Editor", [editor](pim::Scene& scene) { pim::BuildEditorScene(scene, editor); });
  }
  return app.Run();
}
