// A settings store kept in memory only: the fallback store and the fake for tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/settings_store.h"

namespace pim {

class MemorySettingsStore : public SettingsStore {
 public:
  explicit MemorySettingsStore(SettingsValues values = {}) : m_Values(std::move(values)) {}
  int GetInt(std::string_view key, int def) const override;
  bool SetInt(std::string_view key, int v) override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  bool SetString(std::string_view key, std::string_view v) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;

  void BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  bool ReadAll(SettingsValues& out) const override;

  void Clear() { m_Values.clear(); }
  std::size_t Size() const { return m_Values.size(); }

 private:
  using Value = SettingsValue;
  // Remembers a key's value before its first change inside a transaction, so a rollback can restore it.
  void Remember(std::string_view key);
  void Undo();

  SettingsValues m_Values;
  int m_Depth = 0;
  bool m_Abandoned = false;
  std::vector<std::pair<std::string, std::optional<Value>>> m_Undo;
};

}  // namespace pim
