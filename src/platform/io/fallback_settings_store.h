// The player's store for one run: every value in memory, every change written through to a durable store,
// and the run kept whole in memory while that store refuses.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/io/memory_settings_store.h"
#include "platform/io/settings_store.h"

namespace pim {

// Reads always come from memory, so they see every change of the run. When the durable store refuses a
// write or a commit (a full disk, another program's lock, a browser's full quota) or its file is gone (the
// data folder deleted), the run goes on in memory with everything it had and will write: one error line
// says so, SavingRefused() tells the player, and writes still return true (kept, for this run). The store
// is tried again at the next change and once a minute on the game's clock; when it takes writes again,
// what it missed goes in one transaction, and a store made anew takes every value.
class FallbackSettingsStore : public SettingsStore {
 public:
  // Makes the durable store again (its file was gone, or it could not be opened at launch); null while it
  // can't. Called with the log held: its failures are not said again.
  using Reopen = std::function<std::unique_ptr<SettingsStore>()>;
  static constexpr double kRetrySeconds = 60;

  // Over a store that opened; its values are read here, once. A refusal names what the store refused
  // already (a browser's storage refusing the probe write at open): the run then starts in memory.
  explicit FallbackSettingsStore(std::unique_ptr<SettingsStore> durable, Reopen reopen = {}, std::string refusal = {});
  // For a launch whose store could not be used: the run plays from the values read instead (the store
  // read as it is, its backup, or none) and stores them only once reopen gives a store, if it ever does.
  FallbackSettingsStore(SettingsValues values, Reopen reopen);
  // Tries once more to store what is kept in memory only.
  ~FallbackSettingsStore() override;
  FallbackSettingsStore(const FallbackSettingsStore&) = delete;
  FallbackSettingsStore& operator=(const FallbackSettingsStore&) = delete;

  int GetInt(std::string_view key, int def) const override { return m_Values.GetInt(key, def); }
  bool SetInt(std::string_view key, int v) override;
  std::string GetString(std::string_view key, std::string_view def = "") const override {
    return m_Values.GetString(key, def);
  }
  bool SetString(std::string_view key, std::string_view v) override;
  bool HasKey(std::string_view key) const override { return m_Values.HasKey(key); }
  bool DeleteKey(std::string_view key) override;

  void BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  bool ReadAll(SettingsValues& out) const override { return m_Values.ReadAll(out); }
  bool SavingRefused() const override { return m_Refused; }

  // Tries the store again once kRetrySeconds have passed since the refusal or the last try; now is the
  // game's clock in seconds.
  void Poll(double now);
  // When Poll next has something to do, on the same clock: infinity while the store takes writes.
  double NextPoll(double now) const;

 private:
  // After a change of key in memory: writes it through, or keeps it for the next try.
  template <class Write>
  void Changed(std::string_view key, Write write);
  void Refuse(const std::string& why);
  // The durable store still takes writes, but they land where no launch will look.
  void Lose();
  // Writes what the durable store missed; true when it took it all.
  bool TryAgain(bool mayReopen);
  void Touch(std::string_view key);
  // The first count keys the transaction changed are kept for the next try.
  void KeepUnsaved(std::size_t count);

  MemorySettingsStore m_Values;
  std::unique_ptr<SettingsStore> m_Durable;
  Reopen m_Reopen;
  bool m_Refused = false;
  bool m_Lost = false;      // m_Durable's file is gone: only a store made anew will do
  bool m_WriteAll = false;  // the durable store is new: it takes every value, not only what it missed
  std::set<std::string, std::less<>> m_Unsaved;  // changed in memory, not yet in the durable store
  // The keys changed by the open transaction, the first m_TouchedCount of them: the strings stay from one
  // transaction to the next, so a win's keys are noted without a trip to the heap.
  std::vector<std::string> m_Touched;
  std::size_t m_TouchedCount = 0;
  std::string m_TransactionError;                // the first failure of the open transaction's writes
  int m_Depth = 0;
  double m_NextTry = -1;  // on the game's clock; set by the first Poll after a refusal
};

}  // namespace pim
