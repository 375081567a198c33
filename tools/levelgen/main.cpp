// levelgen: makes, solves, checks and draws the packaged levels.
#include <iostream>
#include <string>
#include <vector>

#include "lib/commands.h"
#include "platform/base/log.h"

int main(int argc, char** argv) {
  // Storage faults come back as the tool's own lines; the game's log line would repeat them per attempt.
  pim::Log::SetConsoleEnabled(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return pim::levelgen::RunCommand(args, std::cout, std::cerr);
}
