// In-memory settings and the global store accessor.
#include "platform/io/memory_settings_store.h"

#include <algorithm>

#include "platform/base/engine_context.h"
#include "platform/base/log.h"

namespace pim {
namespace {

// Per engine context, so a store a test installed and forgot never reaches the next test.
struct InstalledStore {
  // Not owned. Null selects the fallback below, whose values stay while another store is
  // installed.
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

// Keeps only the value from before the transaction: a key going from 1 to 2 to 3 has one entry, 1,
// and a key that didn't exist has nullopt, which tells Undo to erase it. Callers must call this
// before they change m_Values.
void MemorySettingsStore::Remember(std::string_view key) {
  if (m_Depth == 0) return;
  if (std::any_of(m_Undo.begin(), m_Undo.end(), [&](const auto& u) { return u.first == key; })) return;
  auto it = m_Values.find(key);
  m_Undo.emplace_back(std::string(key), it == m_Values.end() ? std::nullopt : std::optional<Value>(it->second));
}

void MemorySettingsStore::Undo() {
  for (auto u = m_Undo.rbegin(); u != m_Undo.rend(); ++u) {
    if (u->second) {
      m_Values.insert_or_assign(u->first, *u->second);
    } else {
      m_Values.erase(u->first);
    }
  }
  m_Undo.clear();
}

int MemorySettingsStore::GetInt(std::string_view key, int def) const {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) return def;
  // A value stored as a string isn't converted: GetInt on "5" gives def, as GetString does on a
  // number.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

bool MemorySettingsStore::SetInt(std::string_view key, int v) {
  Remember(key);
  m_Values.insert_or_assign(std::string(key), v);
  return true;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) const {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool MemorySettingsStore::SetString(std::string_view key, std::string_view v) {
  Remember(key);
  m_Values.insert_or_assign(std::string(key), std::string(v));
  return true;
}

bool MemorySettingsStore::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

bool MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = m_Values.find(key);
  // Deleting a missing key succeeds and leaves nothing to undo.
  if (it != m_Values.end()) {
    Remember(key);
    m_Values.erase(it);
  }
  return true;
}

void MemorySettingsStore::BeginTransaction() {
  // Only the outermost begin clears the mark, so a nested one can't hide an earlier rollback.
  if (m_Depth++ == 0) m_Abandoned = false;
}

bool MemorySettingsStore::CommitTransaction() {
  if (m_Depth == 0) return false;
  // An inner commit settles nothing; it only reports whether some part was already rolled back.
  if (--m_Depth > 0) return !m_Abandoned;
  if (m_Abandoned) {
    Undo();
    Log::Error("Settings transaction rolled back: part of it was abandoned");
    return false;
  }
  m_Undo.clear();
  return true;
}

void MemorySettingsStore::RollbackTransaction() {
  if (m_Depth == 0) return;
  // A nested rollback dooms the whole transaction but restores nothing yet. After begin, begin,
  // rollback, commit, the last call brings the depth to 0, undoes the changes of both levels and
  // returns false.
  m_Abandoned = true;
  if (--m_Depth == 0) Undo();
}

bool MemorySettingsStore::ReadAll(SettingsValues& out) const {
  // Replaces what out held, and includes changes of a transaction that is still open.
  out = m_Values;
  return true;
}

}  // namespace pim
