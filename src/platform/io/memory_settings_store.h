// A settings store kept in memory only: the fallback store and the fake for tests.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/io/settings_store.h"

namespace pim {

class MemorySettingsStore : public SettingsStore {
 public:
  int GetInt(std::string_view key, int def) const override;
  bool SetInt(std::string_view key, int v) override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  bool SetString(std::string_view key, std::string_view v) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;

  void Clear() { m_Values.clear(); }
  std::size_t Size() const { return m_Values.size(); }

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> m_Values;
};

}  // namespace pim
