// levelgen: makes, solves, checks and draws the packaged levels.
#include <iostream>
#include <string>
#include <vector>

#include "lib/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pim::levelgen::RunCommand(args, std::cout, std::cerr);
}
