// Analytics events as escaped text items, read back in order.
#include "platform/services/text_event_queue.h"

#include <charconv>

#include "platform/base/log.h"
#include "platform/io/text_settings_store.h"
#include "platform/services/uuid.h"

namespace pim {
namespace {

// Keeps analytics events under consecutive sequence numbers, one storage item each, plus this meta
// item for the bounds and the install id. Events from m_First up to m_Stored are in the storage,
// and those from m_Stored up to m_Next wait in m_Unwritten. Append puts an event in memory and
// Flush moves waiting ones to the storage in order, after which the oldest are dropped if there
// are too many. ReadOldest hands out a batch but leaves its events in place; they go only when the
// caller passes the last sequence number to RemoveThrough.
const std::string kMetaKey = std::string(TextEventQueue::kPrefix) + "meta";

// The whole text must be a number of at least 1, so "12x", "0" and an empty text fail. A parsed
// number is stored in out even when the check then fails.
bool ParseSeq(std::string_view text, std::int64_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 1;
}

}  // namespace

// A null storage is replaced by a MapTextStorage, and a capacity of 0 or less by the default. Load
// comes last because it may need m_IdState for a new install id.
TextEventQueue::TextEventQueue(std::unique_ptr<TextStorage> storage, int capacity, MainThreadDispatcher& dispatcher)
    : m_Storage(storage ? std::move(storage) : std::make_unique<MapTextStorage>()),
      m_Capacity(capacity > 0 ? capacity : kDefaultCapacity),
      m_Dispatcher(dispatcher),
      m_IdState(SeedForUuids()) {
  Load();
}

std::string TextEventQueue::ItemKey(std::int64_t seq) { return kPrefix + std::to_string(seq); }

// uuid, name, properties and timestamp, each escaped so it holds no tab, joined by tabs, and the whole
// escaped again into printable text.
std::string TextEventQueue::Encode(const QueuedEvent& e) {
  return TextSettingsStore::Escape(TextSettingsStore::Escape(e.uuid) + "\t" + TextSettingsStore::Escape(e.name) +
                                   "\t" + TextSettingsStore::Escape(e.properties) + "\t" +
                                   TextSettingsStore::Escape(e.timestamp));
}

// Fields are filled in as they are read, so after a false return the event may be half written and
// must be discarded.
bool TextEventQueue::Decode(const std::string& stored, QueuedEvent& e) {
  std::optional<std::string> text = TextSettingsStore::Unescape(stored);
  if (!text) return false;
  std::string* fields[] = {&e.uuid, &e.name, &e.properties, &e.timestamp};
  std::string_view rest = *text;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t tab = rest.find('\t');
    // Demands exactly three tabs: each of the first three fields must be followed by one and the
    // fourth must not. "a", "b", "c" without a fourth field fails at the third.
    if ((tab == std::string_view::npos) != (i == 3)) return false;
    std::optional<std::string> field = TextSettingsStore::Unescape(rest.substr(0, tab));
    if (!field) return false;
    *fields[i] = std::move(*field);
    if (tab != std::string_view::npos) rest.remove_prefix(tab + 1);
  }
  return true;
}

void TextEventQueue::Load() {
  bool sound = false;
  if (std::optional<std::string> meta = m_Storage->Get(kMetaKey)) {
    // In "5,9,abc" the commas are at 1 and 3, giving first 5, next 9 and install id "abc". Equal
    // bounds are a valid empty queue; a missing comma or an empty id is not.
    const std::size_t a = meta->find(','), b = a == std::string::npos ? a : meta->find(',', a + 1);
    sound = b != std::string::npos && ParseSeq(std::string_view(*meta).substr(0, a), m_First) &&
            ParseSeq(std::string_view(*meta).substr(a + 1, b - a - 1), m_Next) && m_First <= m_Next &&
            b + 1 < meta->size();
    if (sound) {
      m_InstallId = meta->substr(b + 1);
    } else {
      Log::Error("Analytics queue bounds damaged; a fresh queue starts");
    }
  }
  if (!sound) {
    // Both are set again because a failed parse may already have changed one of them.
    m_First = m_Next = 1;
    m_InstallId = MakeUuid(m_IdState);
  }
  // An event stored just before the page closed, whose bounds were not.
  while (m_Storage->Get(ItemKey(m_Next))) ++m_Next;
  m_Stored = m_Next;
  if (!WriteMeta()) Log::Error("Analytics queue unavailable in browser storage; events are kept for this visit only");
}

bool TextEventQueue::WriteMeta() {
  // Writes m_Stored as the upper bound, not m_Next, so the next visit does not count events that
  // were only in memory.
  return m_Storage->Set(kMetaKey, std::to_string(m_First) + "," + std::to_string(m_Stored) + "," + m_InstallId);
}

bool TextEventQueue::Flush() {
  while (!m_Unwritten.empty()) {
    QueuedEvent& e = m_Unwritten.front();
    // Stops at the first refusal and keeps the event at the front, so that stored events stay
    // without gaps and in order. The flag limits the log to one error until writing works again.
    if (!m_Storage->Set(ItemKey(e.seq), Encode(e))) {
      if (!m_ReportedWriteFailure) Log::Error("Analytics queue write failed (browser storage full or refused); events wait in memory");
      m_ReportedWriteFailure = true;
      return false;
    }
    m_Stored = e.seq + 1;
    m_Unwritten.pop_front();
  }
  WriteMeta();
  if (m_ReportedWriteFailure) Log::Info("Analytics queue writes again");
  m_ReportedWriteFailure = false;
  return true;
}

void TextEventQueue::Append(QueuedEvent event) {
  if (event.uuid.empty()) event.uuid = MakeUuid(m_IdState);
  // Overwrites any sequence number the caller set. The event goes behind those already waiting, so
  // it cannot reach the storage before them.
  event.seq = m_Next++;
  m_Unwritten.push_back(std::move(event));
  Flush();
  DropOverCapacity();
}

void TextEventQueue::DropOverCapacity() {
  const std::int64_t excess = PendingCount() - m_Capacity;
  if (excess <= 0) return;
  for (std::int64_t i = 0; i < excess; ++i) {
    if (m_First < m_Stored) {
      m_Storage->Remove(ItemKey(m_First));
    } else if (!m_Unwritten.empty()) {
      m_Unwritten.pop_front();
      // The dropped event was never stored, so m_Stored moves along with m_First; otherwise it
      // would fall behind the first event.
      m_Stored = m_First + 1;
    }
    ++m_First;
  }
  m_Dropped += excess;
  WriteMeta();
  Log::Info("Analytics queue full (" + std::to_string(m_Capacity) + " events): dropped " + std::to_string(excess) +
            " oldest, " + std::to_string(m_Dropped) + " in this visit");
}

// A batch is a run of readable events from the oldest on. Unreadable ones at its head are dropped (they
// could never be sent, and would stop every later batch); one after readable events ends the batch, and
// is dropped when it heads the next. Items already gone (a page closed inside RemoveThrough) are passed over.
void TextEventQueue::ReadOldest(int max, std::function<void(EventBatch)> done) {
  EventBatch batch;
  batch.installId = m_InstallId;
  const std::int64_t firstBefore = m_First;
  std::int64_t unreadable = 0;
  bool cut = false;
  for (std::int64_t seq = m_First; seq < m_Stored && static_cast<int>(batch.events.size()) < max; ++seq) {
    std::optional<std::string> text = m_Storage->Get(ItemKey(seq));
    QueuedEvent e;
    if (text && Decode(*text, e)) {
      e.seq = seq;
      batch.events.push_back(std::move(e));
      continue;
    }
    if (!batch.events.empty()) {
      cut = true;
      break;
    }
    if (text) {
      m_Storage->Remove(ItemKey(seq));
      ++unreadable;
    }
    // Reached only while the batch is empty. With 5 unreadable, 6 and 7 good and 8 unreadable,
    // m_First becomes 6, the batch is 6 and 7, and 8 heads the next one.
    m_First = seq + 1;
  }
  // After a cut nothing newer may join the batch: the caller removes everything through its last
  // event, which would also delete the skipped one.
  if (!cut) {
    for (const QueuedEvent& e : m_Unwritten) {
      if (static_cast<int>(batch.events.size()) >= max) break;
      batch.events.push_back(e);
    }
  }
  if (m_First != firstBefore) WriteMeta();
  if (unreadable > 0) Log::Error("Analytics queue dropped " + std::to_string(unreadable) + " events it could not read");
  m_Dispatcher.Post([done = std::move(done), batch = std::move(batch)] {
    if (done) done(batch);
  });
}

void TextEventQueue::RemoveThrough(std::int64_t seq) {
  // Limits the removal to events that exist, so a number that is too high empties the queue
  // without moving m_First past m_Next.
  const std::int64_t last = std::min(seq, m_Next - 1);
  for (; m_First <= last; ++m_First) {
    if (m_First < m_Stored) {
      m_Storage->Remove(ItemKey(m_First));
    } else if (!m_Unwritten.empty()) {
      m_Unwritten.pop_front();
    }
  }
  // When waiting events were removed too, m_First has passed m_Stored, which must catch up. The
  // space just freed may let the remaining ones be written, hence the Flush.
  m_Stored = std::max(m_Stored, m_First);
  if (!m_Unwritten.empty()) Flush();
  WriteMeta();
}

}  // namespace pim
