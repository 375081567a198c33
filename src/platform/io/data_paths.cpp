// Default data folder from the environment.
#include "platform/io/data_paths.h"

#include <cstdlib>

namespace pim {

std::string DataPaths::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/pimlaro";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/pimlaro";
  // No home at all (a bare service account): keep data beside the working folder rather than nowhere.
  return "pimlaro-data";
}

}  // namespace pim
