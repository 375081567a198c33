// On the desktop the player's settings are an SQLite file in the data folder.
#include "platform/io/device_settings.h"

#include "platform/io/log.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/sqlite_settings_store.h"

namespace pim {

std::unique_ptr<SettingsStore> DeviceSettings::Open(const std::string& dataDir) {
  if (std::unique_ptr<SettingsStore> store = SqliteSettingsStore::Open(dataDir)) return store;
  Log::Error("Settings store unavailable in " + dataDir + "; progress is kept for this run only");
  return std::make_unique<MemorySettingsStore>();
}

}  // namespace pim
