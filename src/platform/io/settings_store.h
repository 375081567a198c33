// The persistent key-value store of integers and strings that holds all player state.
#pragma once

#include <string>
#include <string_view>

namespace pim {

// Reads never fail: an absent key, or a key stored with the other type, yields the default.
// Writes are durable when they return true; false means nothing changed (the reason is logged).
// Deleting an absent key succeeds.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int GetInt(std::string_view key, int def) const = 0;
  virtual bool SetInt(std::string_view key, int v) = 0;
  virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
  virtual bool SetString(std::string_view key, std::string_view v) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
};

// The store the game uses. With none installed it is a process-wide in-memory store, so early or test
// code never meets a null store.
class Settings {
 public:
  static SettingsStore& Store();
  // Not owned; pass nullptr to go back to the in-memory store. Uninstall a store before it dies.
  static void SetStore(SettingsStore* store);
};

}  // namespace pim
