// The player's store in memory, and Open in its two halves; the folder's store is claimed and opened by
// the build's own Claim and OpenClaimed.
#include "platform/io/player_store.h"

#include <limits>

#include "platform/io/memory_settings_store.h"

namespace pim {

PlayerStore PlayerStore::InMemory() {
  PlayerStore p;
  p.m_Store = std::make_unique<MemorySettingsStore>();
  p.m_Kind = Kind::Memory;
  return p;
}

void PlayerStore::Poll(double now) {
  if (m_Fallback) m_Fallback->Poll(now);
}

double PlayerStore::NextPoll(double now) const {
  return m_Fallback ? m_Fallback->NextPoll(now) : std::numeric_limits<double>::infinity();
}

void PlayerStore::KeepInMemory(SettingsValues values, FallbackSettingsStore::Reopen reopen) {
  auto store = std::make_unique<FallbackSettingsStore>(std::move(values), std::move(reopen));
  m_Fallback = store.get();
  m_Store = std::move(store);
  m_Kind = Kind::Memory;
}

PlayerStore PlayerStore::Open(const std::string& dataDir, bool headless) {
  PlayerStore p = Claim(dataDir, headless);
  p.OpenClaimed();
  return p;
}

}  // namespace pim
