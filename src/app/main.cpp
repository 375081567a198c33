// Pimlaro's entry point: reads the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"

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
  return app.Run();
}
