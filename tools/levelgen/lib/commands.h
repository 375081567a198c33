// The levelgen commands, callable from the thin main and from tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pim::levelgen {

// Runs one command line (without the program name); returns the process exit code.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pim::levelgen
