// The analytics queue over a text storage (the browser's localStorage): one item per event and one for
// the queue's bounds, written at once; bounded like the desktop's.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/io/main_thread_dispatcher.h"
#include "platform/io/text_storage.h"
#include "platform/services/event_queue.h"

namespace pim {

// Items: "pimlaro-events/meta" holds "first,next,installId"; "pimlaro-events/<seq>" holds an event. An
// event is stored before the bounds that count it, so a page closed in between is found at the next open.
// Events the storage refuses (full) wait in memory, in order, and are written when it takes them again.
class TextEventQueue : public EventQueue {
 public:
  static constexpr int kDefaultCapacity = 2000;
  static constexpr const char* kPrefix = "pimlaro-events/";

  explicit TextEventQueue(std::unique_ptr<TextStorage> storage, int capacity = kDefaultCapacity,
                          MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main());

  void Append(QueuedEvent event) override;
  void ReadOldest(int max, std::function<void(EventBatch)> done) override;
  void RemoveThrough(std::int64_t seq) override;
  std::int64_t PendingCount() const override { return m_Next - m_First; }
  std::int64_t DroppedCount() const { return m_Dropped; }

 private:
  static std::string ItemKey(std::int64_t seq);
  static std::string Encode(const QueuedEvent& e);
  static bool Decode(const std::string& text, QueuedEvent& e);
  void Load();
  bool WriteMeta();
  // Writes the events waiting in memory; false when the storage still refuses.
  bool Flush();
  void DropOverCapacity();

  std::unique_ptr<TextStorage> m_Storage;
  const int m_Capacity;
  MainThreadDispatcher& m_Dispatcher;
  std::string m_InstallId;
  std::uint64_t m_IdState = 0;
  std::int64_t m_First = 1, m_Next = 1;  // the events are seq m_First .. m_Next - 1
  std::int64_t m_Stored = 1;             // events below this seq are in the storage; the rest wait in memory
  std::deque<QueuedEvent> m_Unwritten;
  std::int64_t m_Dropped = 0;
  bool m_ReportedWriteFailure = false;
};

}  // namespace pim
