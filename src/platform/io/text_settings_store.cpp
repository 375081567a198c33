// Typed settings encoded as escaped text under the game's prefix.
#include "platform/io/text_settings_store.h"

#include <charconv>

#include "platform/base/log.h"

namespace pim {
namespace {

// Keeps int and string settings in a text key-value storage and makes a group of writes land as
// one commit. Setters turn a value into a type letter plus text and hand it to Write, which either
// queues it while a transaction is open or escapes it into the storage. The outermost commit
// stores the queued changes as a single journal item and then applies them one by one. What the
// storage refuses stays in m_Unapplied, which reads consult before the storage and which the next
// write or commit has to finish first. Opening the store replays a journal that was left behind.
constexpr char kHex[] = "0123456789ABCDEF";

// Takes upper-case digits only, matching kHex: 'B' gives 1 + 10 = 11, while 'b' gives -1 and makes
// Unescape refuse the text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string StorageKey(std::string_view key) { return TextSettingsStore::kPrefix + TextSettingsStore::Escape(key); }

// Texts a valid value has: "i" and a whole decimal int, or "s" and any text.
bool IsValueText(const std::string& text) {
  if (text.empty()) return false;
  if (text.front() == 's') return true;
  if (text.front() != 'i' || text.size() < 2) return false;
  int v = 0;
  const char* end = text.data() + text.size();
  // Both checks are needed: "i99999999999" fails on ec as out of range, while "i12x" parses 12 but
  // leaves ptr short of end.
  auto [ptr, ec] = std::from_chars(text.data() + 1, end, v);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string TextSettingsStore::Escape(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    // '%' is printable but must be escaped as well, or a literal "%41" in a value would come back
    // as "A". It is stored as "%2541".
    if (u >= 0x20 && u < 0x7f && c != '%') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::optional<std::string> TextSettingsStore::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    // Goes through unsigned char so that bytes from 0x80 up are not taken for negative numbers.
    if (u < 0x20 || u >= 0x7f) return std::nullopt;
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two digits must follow the '%': in "a%4", i is 1 and 1 + 2 reaches the size 3, so the
    // cut-off escape is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::unique_ptr<TextSettingsStore> TextSettingsStore::Open(std::unique_ptr<TextStorage> storage) {
  if (!storage) return nullptr;
  // Already in escaped form, so it bypasses StorageKey. It decodes to a key starting with a zero
  // byte, which ReadAll skips should the probe stay behind.
  const std::string probe = std::string(kPrefix) + "%00probe";
  const bool takesWrites = storage->Set(probe, "1") && storage->Remove(probe);
  std::unique_ptr<TextSettingsStore> store(new TextSettingsStore(std::move(storage)));
  store->m_RefusedAtOpen = !takesWrites;
  store->RecoverJournal(takesWrites);
  return store;
}

std::optional<std::string> TextSettingsStore::Read(std::string_view key) const {
  // A found entry ends the search even when it holds nullopt, so a deletion still waiting hides
  // the older value in the storage.
  if (auto it = m_Pending.find(key); it != m_Pending.end()) return it->second;
  if (auto it = m_Unapplied.find(key); it != m_Unapplied.end()) return it->second;
  std::optional<std::string> stored = m_Storage->Get(StorageKey(key));
  if (!stored) return std::nullopt;
  if (!stored->empty()) {
    std::optional<std::string> rest = Unescape(std::string_view(*stored).substr(1));
    if (rest) {
      std::string value = stored->front() + *rest;
      if (IsValueText(value)) return value;
    }
  }
  // The insert succeeds only the first time, which limits the log to one line per key until a
  // successful write or deletion clears the entry.
  if (m_ReportedDamage.insert(std::string(key)).second) {
    Log::Error("Settings value damaged: " + Escape(key) + "; the default is used");
  }
  return std::nullopt;
}

bool TextSettingsStore::Write(std::string_view key, std::optional<std::string> value) {
  // True here means queued only; a refusal by the storage shows up at the outermost commit.
  if (m_Depth > 0) {
    m_Pending.insert_or_assign(std::string(key), std::move(value));
    return true;
  }
  // A commit the storage once refused goes first, so it never lands over newer writes.
  if (!m_Unapplied.empty() && !Apply(Changes(m_Unapplied))) {
    Log::Error("Settings write failed for " + Escape(key) + " (browser storage full or refused)");
    return false;
  }
  const bool ok = value ? m_Storage->Set(StorageKey(key), value->substr(0, 1) + Escape(std::string_view(*value).substr(1)))
                        : m_Storage->Remove(StorageKey(key));
  if (!ok) {
    Log::Error("Settings write failed for " + Escape(key) + " (browser storage full or refused)");
    return false;
  }
  m_ReportedDamage.erase(std::string(key));
  return true;
}

bool TextSettingsStore::Apply(const Changes& changes) {
  // Starts with the whole set and drops each key once the storage has taken it, so an early return
  // leaves exactly the changes still to be made. The journal also stays, since it is removed only
  // after the loop.
  m_Unapplied = changes;
  for (const auto& [key, value] : changes) {
    const bool ok = value ? m_Storage->Set(StorageKey(key), value->substr(0, 1) + Escape(std::string_view(*value).substr(1)))
                          : m_Storage->Remove(StorageKey(key));
    if (!ok) return false;
    m_ReportedDamage.erase(key);
    m_Unapplied.erase(key);
  }
  m_Storage->Remove(kJournalKey);  // left behind it is only replayed again, which changes nothing
  return true;
}

// One line per change: the escaped key, a tab, then "-" for a deletion or "=" and the escaped value.
std::string TextSettingsStore::EncodeJournal(const Changes& changes) {
  std::string text;
  for (const auto& [key, value] : changes) {
    text += Escape(key);
    text += '\t';
    if (value) {
      text += '=';
      text += Escape(*value);  // a value's own newline or tab would split its line
    } else {
      text += '-';
    }
    text += '\n';
  }
  // The second escaping turns the tabs and newlines into printable text. Key "a" with value "i5"
  // gives "a", tab, "=i5", newline, stored as "a%09=i5%0A"; a newline inside a value is escaped
  // twice and ends up as "%250A".
  return Escape(text);
}

// Undoes the outer escaping, splits at newlines and tabs, then unescapes each key and value. One
// bad line rejects the whole journal, so a commit is never replayed in part from a damaged text.
std::optional<TextSettingsStore::Changes> TextSettingsStore::DecodeJournal(const std::string& stored) {
  std::optional<std::string> text = Unescape(stored);
  if (!text) return std::nullopt;
  Changes changes;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Each line ends in a newline, so a last line without one means the text was cut short.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    const std::size_t tab = line.find('\t');
    // Ensures at least one character after the tab, which change.front() below relies on.
    if (tab == std::string_view::npos || tab + 1 >= line.size()) return std::nullopt;
    std::optional<std::string> key = Unescape(line.substr(0, tab));
    const std::string_view change = line.substr(tab + 1);
    if (!key) return std::nullopt;
    if (change == "-") {
      changes.insert_or_assign(*key, std::nullopt);
    } else if (std::optional<std::string> value = change.front() == '=' ? Unescape(change.substr(1)) : std::nullopt;
               value && IsValueText(*value)) {
      changes.insert_or_assign(*key, std::move(*value));
    } else {
      return std::nullopt;
    }
  }
  return changes;
}

void TextSettingsStore::RecoverJournal(bool apply) {
  std::optional<std::string> journal = m_Storage->Get(kJournalKey);
  if (!journal) return;
  std::optional<Changes> changes = DecodeJournal(*journal);
  if (!changes) {
    Log::Error("Settings journal damaged; the commit it held is dropped");
    m_Storage->Remove(kJournalKey);
    return;
  }
  Log::Info("Settings: finishing a commit the last visit left (" + std::to_string(changes->size()) + " keys)");
  // Kept unapplied, it is read all the same and goes first at the next write the storage takes.
  if (!apply) {
    m_Unapplied = std::move(*changes);
  } else if (!Apply(*changes)) {
    Log::Error("Settings commit could not be finished now; it is kept and tried again");
  }
}

void TextSettingsStore::BeginTransaction() {
  if (m_Depth++ == 0) {
    m_Abandoned = false;
    m_Pending.clear();
  }
}

bool TextSettingsStore::CommitTransaction() {
  if (m_Depth == 0) return false;
  // An inner commit stores nothing; it only reports whether the transaction can still succeed.
  // After two begins, an inner rollback and an outer commit, the depth goes 2, 1, 0 and the outer
  // commit returns false.
  if (--m_Depth > 0) return !m_Abandoned;
  Changes changes;
  // Empties m_Pending whatever the outcome, so after a failed commit reads no longer see its
  // values.
  changes.swap(m_Pending);
  if (m_Abandoned) {
    Log::Error("Settings transaction rolled back: part of it was abandoned");
    return false;
  }
  if (changes.empty()) return true;
  // The journal has a single key, so storing a new one would overwrite the older commit before its
  // remaining changes were applied.
  if (!m_Unapplied.empty() && !Apply(Changes(m_Unapplied))) {
    Log::Error("Settings transaction not stored (browser storage full or refused)");
    return false;
  }
  // Once the journal is stored the commit has happened, whatever becomes of the page.
  if (!m_Storage->Set(kJournalKey, EncodeJournal(changes))) {
    Log::Error("Settings transaction not stored (browser storage full or refused)");
    return false;
  }
  // A failure here still counts as a successful commit: the journal holds it and reads find the
  // rest in m_Unapplied.
  if (!Apply(changes)) Log::Error("Settings commit kept in its journal; the storage took only part of it for now");
  return true;
}

void TextSettingsStore::RollbackTransaction() {
  if (m_Depth == 0) return;
  m_Abandoned = true;
  // After an inner rollback the queued writes remain readable until the outermost level closes.
  if (--m_Depth == 0) m_Pending.clear();
}

// Merges into out without clearing it, and leaves out keys whose value is damaged.
bool TextSettingsStore::ReadAll(SettingsValues& out) const {
  std::set<std::string, std::less<>> keys;
  for (const std::string& stored : m_Storage->Keys(kPrefix)) {
    std::optional<std::string> key = Unescape(std::string_view(stored).substr(std::string_view(kPrefix).size()));
    if (key && (key->empty() || key->front() != '\0')) keys.insert(std::move(*key));  // "\0..." are the store's own
  }
  // A key may so far exist only in the unapplied commit; one that is deleted there yields nullopt
  // from Read and is skipped.
  for (const auto& [key, value] : m_Unapplied) keys.insert(key);
  for (const std::string& key : keys) {
    std::optional<std::string> v = Read(key);
    if (!v) continue;
    if (v->front() == 's') {
      out.insert_or_assign(key, v->substr(1));
    } else {
      int number = 0;
      std::from_chars(v->data() + 1, v->data() + v->size(), number);  // a checked "i" text
      out.insert_or_assign(key, number);
    }
  }
  return true;
}

int TextSettingsStore::GetInt(std::string_view key, int def) const {
  std::optional<std::string> v = Read(key);
  // A key holding a string gives the default too, with no conversion.
  if (!v || v->front() != 'i') return def;
  int out = def;
  std::from_chars(v->data() + 1, v->data() + v->size(), out);
  return out;
}

bool TextSettingsStore::SetInt(std::string_view key, int v) { return Write(key, "i" + std::to_string(v)); }

std::string TextSettingsStore::GetString(std::string_view key, std::string_view def) const {
  std::optional<std::string> v = Read(key);
  if (!v || v->front() != 's') return std::string(def);
  return v->substr(1);
}

bool TextSettingsStore::SetString(std::string_view key, std::string_view v) { return Write(key, "s" + std::string(v)); }

// True for either type, and false for a damaged value, in line with the getters falling back to
// their default.
bool TextSettingsStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

bool TextSettingsStore::DeleteKey(std::string_view key) { return Write(key, std::nullopt); }

}  // namespace pim
