// Where the game keeps its player data on the desktop.
#pragma once

#include <string>

namespace pim {

class DataPaths {
 public:
  // $XDG_DATA_HOME/pimlaro, else $HOME/.local/share/pimlaro; a relative XDG_DATA_HOME is ignored, as the
  // XDG rules ask. The --data option overrides this.
  static std::string DefaultDataDir();
};

}  // namespace pim
