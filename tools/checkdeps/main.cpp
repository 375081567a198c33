// checkdeps RULES REPO: every #include of the checked folders against the layer table; exit 1 on a fault.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "include_rules.h"

// Reads the rules file, parses it, checks the repository and prints the outcome. Faults and the
// summary go to stdout, while usage, reading and parsing problems go to stderr. The exit code is 0
// when no include breaks a rule, 1 when some do and 2 when the check could not start.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: checkdeps RULES-FILE REPOSITORY\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "checkdeps: can't read %s\n", argv[1]);
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto rules = pim::checkdeps::IncludeRules::Parse(text.str(), error);
  if (!rules) {
    std::fprintf(stderr, "checkdeps: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  int files = 0;
  const auto faults = pim::checkdeps::CheckIncludes(*rules, argv[2], &files);
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  if (!faults.empty()) {
    std::printf("%zu includes break the layer table (src/CMakeLists.txt)\n", faults.size());
    return 1;
  }
  std::printf("%d files checked; every include follows the layer table\n", files);
  return 0;
}
