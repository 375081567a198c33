// The player's own settings store on this device, whichever build this is.
#pragma once

#include <memory>
#include <string>

#include "platform/io/settings_store.h"

namespace pim {

class DeviceSettings {
 public:
  // The desktop keeps an SQLite file in dataDir; the browser keeps its storage (dataDir is unused there).
  // Never null: a store that cannot be opened is replaced by one in memory, with one error line, so the
  // game still plays.
  static std::unique_ptr<SettingsStore> Open(const std::string& dataDir);
};

}  // namespace pim
