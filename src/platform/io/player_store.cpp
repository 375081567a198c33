// The player's store in memory; the data folder's store is opened by the build's own Open.
#include "platform/io/player_store.h"

#include "platform/io/memory_settings_store.h"

namespace pim {

PlayerStore PlayerStore::InMemory() {
  PlayerStore p;
  p.m_Store = std::make_unique<MemorySettingsStore>();
  p.m_Kind = Kind::Memory;
  return p;
}

}  // namespace pim
