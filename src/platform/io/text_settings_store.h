// A settings store over a synchronous text key-value storage (the browser's localStorage): typed values
// as text under one key prefix.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/io/settings_store.h"
#include "platform/io/text_storage.h"

namespace pim {

// Every key lives under "pimlaro/" so the game shares an origin's storage safely; a value is "i" and a
// decimal integer or "s" and its text. Bytes outside printable ASCII, and '%', travel as %XX, so any key
// or value round-trips through a store of JavaScript strings.
// A transaction's writes wait in memory until its commit, which first stores them all as one journal
// item (one storage write either happens or not), then applies them and drops the journal; a page closed
// in between finds the journal at the next open and finishes the commit.
class TextSettingsStore : public SettingsStore {
 public:
  static constexpr const char* kPrefix = "pimlaro/";
  static constexpr const char* kJournalKey = "pimlaro/%00journal";

  // Probes the storage with a write and finishes a commit a closed page left. Null only without a storage:
  // one that refuses writes (a full quota, some private modes) is still read, a closed page's commit
  // included, and refusedAtOpen() says so; nothing is logged for it.
  static std::unique_ptr<TextSettingsStore> Open(std::unique_ptr<TextStorage> storage);
  bool refusedAtOpen() const { return m_RefusedAtOpen; }

  int GetInt(std::string_view key, int def) const override;
  bool SetInt(std::string_view key, int v) override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  bool SetString(std::string_view key, std::string_view v) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;

  // Nested pairs join the outermost; a rolled-back inner pair spoils the whole.
  void BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  bool ReadAll(SettingsValues& out) const override;

  static std::string Escape(std::string_view bytes);
  // nullopt for text that no Escape made.
  static std::optional<std::string> Unescape(std::string_view text);

 private:
  explicit TextSettingsStore(std::unique_ptr<TextStorage> storage) : m_Storage(std::move(storage)) {}
  // Stored texts by key ("i5", "sname"); nullopt marks a deletion.
  using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;

  // The value of a key as the game sees it (its transaction, then an unapplied commit, then the storage),
  // or nullopt when absent or damaged (a damaged one is logged once).
  std::optional<std::string> Read(std::string_view key) const;
  bool Write(std::string_view key, std::optional<std::string> value);
  // Applies changes to the storage; what could not be applied stays in m_Unapplied for reads and retries.
  bool Apply(const Changes& changes);
  // Reads a journal a closed page left; applies it when the storage takes writes, else keeps it unapplied.
  void RecoverJournal(bool apply);
  static std::string EncodeJournal(const Changes& changes);
  static std::optional<Changes> DecodeJournal(const std::string& text);

  std::unique_ptr<TextStorage> m_Storage;
  mutable std::set<std::string, std::less<>> m_ReportedDamage;
  int m_Depth = 0;
  bool m_Abandoned = false;
  Changes m_Pending;    // the open transaction's writes
  Changes m_Unapplied;  // a committed journal the storage has not taken in full
  bool m_RefusedAtOpen = false;
};

}  // namespace pim
