// In-memory settings and the global store accessor.
#include "platform/io/memory_settings_store.h"

#include "platform/base/engine_context.h"

namespace pim {
namespace {

// Per engine context, so a store a test installed and forgot never reaches the next test.
struct InstalledStore {
  SettingsStore* store = nullptr;
  MemorySettingsStore fallback;
};

InstalledStore& Installed() { return EngineContext::Current().Get<InstalledStore>(); }

}  // namespace

SettingsStore& Settings::Store() {
  InstalledStore& s = Installed();
  return s.store ? *s.store : s.fallback;
}

void Settings::SetStore(SettingsStore* store) { Installed().store = store; }

int MemorySettingsStore::GetInt(std::string_view key, int def) const {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

bool MemorySettingsStore::SetInt(std::string_view key, int v) {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) {
    m_Values.emplace(std::string(key), v);
  } else {
    it->second = v;
  }
  return true;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) const {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool MemorySettingsStore::SetString(std::string_view key, std::string_view v) {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) {
    m_Values.emplace(std::string(key), std::string(v));
  } else {
    it->second = std::string(v);
  }
  return true;
}

bool MemorySettingsStore::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

bool MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = m_Values.find(key);
  if (it != m_Values.end()) m_Values.erase(it);
  return true;
}

}  // namespace pim
