// Pimlaro's entry point: reads the command line, picks the backend and runs the loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "scene/play_scene.h"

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
  pim::App app(*options);
  pim::PlayOptions play;
  play.level = options->level;
  play.dev = options->dev;
  play.services = app.services();
  app.RegisterScene("Play", [play](pim::Scene& scene) { pim::BuildPlayScene(scene, play); });
  // Until the menus exist, the game opens on the puzzle.
  app.SetDefaultScene("Play");
  return app.Run();
}
