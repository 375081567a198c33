// The run's values in memory, written through to the durable store while it takes them.
#include "platform/io/fallback_settings_store.h"

#include <limits>
#include <utility>

#include "platform/base/log.h"

namespace pim {
namespace {

// Keeps the run's values in m_Values and copies changes to m_Durable until a write, a commit or
// the in-place check fails. A setter changes memory first and then calls Changed, which writes
// through at once, or inside a transaction also notes the key for CommitTransaction to settle.
// After a failure m_Refused stops the writing and m_Unsaved collects keys; TryAgain, reached from
// later changes, Poll, Lose and the destructor, sends them in one transaction and clears the
// refusal.
bool Put(SettingsStore& store, const std::string& key, const SettingsValue& value) {
  if (const int* number = std::get_if<int>(&value)) return store.SetInt(key, *number);
  return store.SetString(key, std::get<std::string>(value));
}

}  // namespace

FallbackSettingsStore::FallbackSettingsStore(std::unique_ptr<SettingsStore> durable, Reopen reopen, std::string refusal)
    : m_Durable(std::move(durable)), m_Reopen(std::move(reopen)) {
  SettingsValues values;
  const bool whole = m_Durable && m_Durable->ReadAll(values);
  m_Values = MemorySettingsStore(std::move(values));
  if (!whole) {
    // Written back, values of a part read would overwrite the player's own with defaults: the store is
    // taken for lost, and none is made in its place.
    m_Lost = true;
    // m_Lost without a reopen makes every TryAgain return false, so this refusal lasts for the
    // whole run.
    m_Reopen = {};
    Refuse("the store could not be read in full");
  } else if (!refusal.empty()) {
    Refuse(refusal);
  }
}

// With no durable store yet, the three flags together send the first try through m_Reopen and make
// it write every value.
FallbackSettingsStore::FallbackSettingsStore(SettingsValues values, Reopen reopen)
    : m_Values(std::move(values)), m_Reopen(std::move(reopen)), m_Refused(true), m_Lost(true), m_WriteAll(true) {}

FallbackSettingsStore::~FallbackSettingsStore() {
  if (m_Refused) TryAgain(true);
}

void FallbackSettingsStore::Refuse(const std::string& why) {
  m_Refused = true;
  m_NextTry = -1;
  Log::Error("Progress can't be saved on this device right now (" + (why.empty() ? "a write was refused" : why) +
             "); this run keeps it in memory and tries the store again every minute");
}

void FallbackSettingsStore::Lose() {
  m_Lost = true;
  m_WriteAll = true;
  m_Refused = true;
  m_NextTry = -1;
  Log::Error("Settings store deleted or replaced while the game ran: this run keeps its progress in memory and "
             "writes it to a new store as soon as it can");
  TryAgain(true);
}

template <class Write>
void FallbackSettingsStore::Changed(std::string_view key, Write write) {
  // A write that fails inside a transaction isn't acted on here: its first error is kept, and the
  // outermost commit decides whether the store counts as refused.
  if (m_Depth > 0) {
    Touch(key);
    if (!m_Refused) {
      HeldLogLines held;
      if (!write(*m_Durable) && m_TransactionError.empty()) m_TransactionError = held.firstError();
    }
    return;
  }
  if (m_Refused) {
    m_Unsaved.emplace(key);
    TryAgain(false);
    return;
  }
  std::string why;
  bool written;
  {
    // The log is held for this block only, so the line that Lose or Refuse writes after it isn't
    // held as well.
    HeldLogLines held;
    written = write(*m_Durable);
    if (written && m_Durable->StillInPlace()) return;
    why = held.firstError();
  }
  // Noted before Lose, which tries again at once: a copy of all values can't show that a key was
  // deleted, but m_Unsaved can.
  m_Unsaved.emplace(key);
  if (written) {
    Lose();
  } else {
    Refuse(why);
  }
}

bool FallbackSettingsStore::SetInt(std::string_view key, int v) {
  m_Values.SetInt(key, v);
  Changed(key, [&](SettingsStore& s) { return s.SetInt(key, v); });
  return true;
}

bool FallbackSettingsStore::SetString(std::string_view key, std::string_view v) {
  m_Values.SetString(key, v);
  Changed(key, [&](SettingsStore& s) { return s.SetString(key, v); });
  return true;
}

bool FallbackSettingsStore::DeleteKey(std::string_view key) {
  m_Values.DeleteKey(key);
  Changed(key, [&](SettingsStore& s) { return s.DeleteKey(key); });
  return true;
}

void FallbackSettingsStore::Touch(std::string_view key) {
  // Strings past the count are reused: with three left from the last transaction and a count of 0,
  // the next key goes into slot 0. A key set twice takes two slots, which the set m_Unsaved folds
  // into one.
  if (m_TouchedCount == m_Touched.size()) {
    m_Touched.emplace_back(key);
  } else {
    m_Touched[m_TouchedCount].assign(key);
  }
  ++m_TouchedCount;
}

void FallbackSettingsStore::KeepUnsaved(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) m_Unsaved.insert(m_Touched[i]);
}

void FallbackSettingsStore::BeginTransaction() {
  m_Values.BeginTransaction();
  if (m_Depth++ > 0) return;
  m_TouchedCount = 0;
  m_TransactionError.clear();
  if (m_Refused) return;
  HeldLogLines held;
  m_Durable->BeginTransaction();
  m_TransactionError = held.firstError();
}

bool FallbackSettingsStore::CommitTransaction() {
  if (m_Depth == 0) return false;
  bool kept;
  {
    HeldLogLines quiet;  // a part rolled back is the caller's choice, not the device's trouble
    kept = m_Values.CommitTransaction();
  }
  if (--m_Depth > 0) return kept;
  const std::size_t touched = std::exchange(m_TouchedCount, 0);
  if (!kept) {
    if (!m_Refused) {
      HeldLogLines quiet;
      m_Durable->RollbackTransaction();
    }
    return false;
  }
  if (m_Refused) {
    KeepUnsaved(touched);
    TryAgain(false);
    return true;
  }
  std::string why;
  bool committed;
  {
    HeldLogLines held;
    committed = m_Durable->CommitTransaction();
    if (committed && m_Durable->StillInPlace()) return true;
    // A write that failed earlier in the transaction says more about the cause than the commit's
    // own error.
    why = m_TransactionError.empty() ? held.firstError() : m_TransactionError;
  }
  KeepUnsaved(touched);
  if (committed) {
    Lose();
  } else {
    Refuse(why);
  }
  return true;
}

void FallbackSettingsStore::RollbackTransaction() {
  if (m_Depth == 0) return;
  m_Values.RollbackTransaction();
  if (--m_Depth > 0) return;
  m_TouchedCount = 0;
  if (m_Refused) return;
  HeldLogLines quiet;
  m_Durable->RollbackTransaction();
}

void FallbackSettingsStore::Poll(double now) {
  if (!m_Refused) return;
  // The first Poll after a refusal only starts the clock: at 100 it sets the next try to 160, and
  // a failed try at 160 sets 220.
  if (m_NextTry < 0) {
    m_NextTry = now + kRetrySeconds;
  } else if (now >= m_NextTry) {
    m_NextTry = now + kRetrySeconds;
    TryAgain(true);
  }
}

double FallbackSettingsStore::NextPoll(double now) const {
  if (!m_Refused) return std::numeric_limits<double>::infinity();
  return m_NextTry < 0 ? now : m_NextTry;
}

// Opening a store can wait on another program's lock, so a new one is made only when asked for (once a
// minute and at the end), not at every change.
bool FallbackSettingsStore::TryAgain(bool mayReopen) {
  if (!m_Refused) return true;
  // Memory already shows the open transaction's changes, which may still be rolled back, so
  // nothing is stored until it ends. This also keeps m_Refused the same from begin to commit, so
  // the durable store's begins and ends match.
  if (m_Depth > 0) return false;
  bool fresh = false;
  {
    HeldLogLines quiet;
    if (m_Lost) {
      if (!mayReopen || !m_Reopen) return false;
      m_Durable.reset();  // before a new one opens the same path
      m_Durable = m_Reopen();
      if (!m_Durable) return false;
      m_Lost = false;
      fresh = true;
    }
    SettingsValues values;
    m_Values.ReadAll(values);
    SettingsTransaction all(*m_Durable);
    if (m_WriteAll) {
      for (const auto& [key, value] : values) Put(*m_Durable, key, value);
    }
    for (const std::string& key : m_Unsaved) {
      auto it = values.find(key);
      // A noted key that memory no longer has was deleted during the run, so it must go from the
      // store too.
      if (it == values.end()) {
        m_Durable->DeleteKey(key);
      } else if (!m_WriteAll) {
        Put(*m_Durable, key, it->second);
      }
    }
    // On failure m_Unsaved and m_WriteAll stay as they are, so the next try sends the same changes
    // again.
    if (!all.Commit()) return false;
    if (!m_Durable->StillInPlace()) {
      m_Lost = true;
      return false;
    }
  }
  m_Unsaved.clear();
  m_WriteAll = false;
  m_Refused = false;
  Log::Info(fresh ? "Settings store opened again: this run's progress is stored in it"
                  : "Settings store takes writes again: this run's progress is stored");
  return true;
}

}  // namespace pim
