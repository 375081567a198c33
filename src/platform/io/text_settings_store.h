// A settings store over a synchronous text key-value storage (the browser's localStorage): typed values
// as text under one key prefix.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/io/settings_store.h"

namespace pim {

// A synchronous text store that is durable when a write returns (the page's localStorage). Keys and
// values handed to it are printable ASCII only.
class TextStorage {
 public:
  virtual ~TextStorage() = default;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False when the write did not happen (full, refused); nothing changed then.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Remove(const std::string& key) = 0;
};

// Every key lives under "pimlaro/" so the game shares an origin's storage safely; a value is "i" and a
// decimal integer or "s" and its text. Bytes outside printable ASCII, and '%', travel as %XX, so any key
// or value round-trips through a store of JavaScript strings.
class TextSettingsStore : public SettingsStore {
 public:
  static constexpr const char* kPrefix = "pimlaro/";

  // Probes the storage with a write; null when it refuses, as some private modes do.
  static std::unique_ptr<TextSettingsStore> Open(std::unique_ptr<TextStorage> storage);

  int GetInt(std::string_view key, int def) const override;
  bool SetInt(std::string_view key, int v) override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  bool SetString(std::string_view key, std::string_view v) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;

  static std::string Escape(std::string_view bytes);
  // nullopt for text that no Escape made.
  static std::optional<std::string> Unescape(std::string_view text);

 private:
  explicit TextSettingsStore(std::unique_ptr<TextStorage> storage) : m_Storage(std::move(storage)) {}
  // The stored value of a key, or nullopt when absent or damaged (a damaged one is logged once).
  std::optional<std::string> Read(std::string_view key) const;
  bool Write(std::string_view key, const std::string& value);

  std::unique_ptr<TextStorage> m_Storage;
  mutable std::set<std::string, std::less<>> m_ReportedDamage;
};

}  // namespace pim
