// The browser's analytics queue: order and ids across visits, the bound, a full storage, a page closed
// between an event and its bounds, and damaged items.
#include "platform/services/text_event_queue.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/log.h"
#include "support/memory_text_storage.h"

namespace pim {
namespace {

using Items = std::map<std::string, std::string>;

QueuedEvent Event(const std::string& name) {
  QueuedEvent e;
  e.name = name;
  // In a raw string \t and \n stay as a backslash and a letter, so these are JSON escapes and not
  // control characters. The backslashes must come back unchanged from the storage.
  e.properties = R"({"pack":0,"text":"tab\tand\nline"})";
  e.timestamp = "2026-01-01T00:00:00.000Z";
  return e;
}

std::vector<std::string> Names(const EventBatch& b) {
  std::vector<std::string> names;
  for (const QueuedEvent& e : b.events) names.push_back(e.name);
  return names;
}

// Reads arrive through the main-thread dispatcher, as the frame loop would drain it.
EventBatch ReadAll(TextEventQueue& queue, int max = 100000) {
  EventBatch got;
  bool arrived = false;
  queue.ReadOldest(max, [&](EventBatch b) {
    got = std::move(b);
    arrived = true;
  });
  // The callback holds references to the locals above. It may not run inside ReadOldest, and the
  // drain below runs it while they are still alive.
  EXPECT_FALSE(arrived) << "answers come in a later frame";
  MainThreadDispatcher::Main().Drain();
  EXPECT_TRUE(arrived);
  return got;
}

// The map outlives the queue, so opening a second queue on the same map stands for the next visit
// to the page.
std::unique_ptr<TextEventQueue> Open(Items& items, test::MemoryTextStorage** storage = nullptr, int capacity = 100) {
  auto s = std::make_unique<test::MemoryTextStorage>(&items);
  // Taken before the move, which leaves s null. The queue owns the storage, so the pointer is good
  // only as long as the queue lives.
  if (storage) *storage = s.get();
  return std::make_unique<TextEventQueue>(std::move(s), capacity);
}

TEST(TextEventQueueTest, EventsKeepOrderIdsAndInstallIdAcrossVisits) {
  Items items;
  EventBatch before;
  {
    std::unique_ptr<TextEventQueue> queue = Open(items);
    for (int i = 0; i < 5; ++i) queue->Append(Event("e" + std::to_string(i)));
    EXPECT_EQ(queue->PendingCount(), 5);
    before = ReadAll(*queue);
  }
  std::unique_ptr<TextEventQueue> queue = Open(items);
  // The count is right as soon as the queue is open, before any read or drain.
  EXPECT_EQ(queue->PendingCount(), 5);
  EventBatch after = ReadAll(*queue);
  ASSERT_EQ(after.events.size(), 5u);
  EXPECT_EQ(after.installId, before.installId);
  EXPECT_EQ(after.installId.size(), 36u);
  std::set<std::string> ids;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(after.events[i].name, "e" + std::to_string(i));
    EXPECT_EQ(after.events[i].uuid, before.events[i].uuid);
    // The properties must come back byte for byte, whatever form they were stored in.
    EXPECT_EQ(after.events[i].properties, Event("").properties);
    if (i > 0) {
      EXPECT_GT(after.events[i].seq, after.events[i - 1].seq);
    }
    ids.insert(after.events[i].uuid);
  }
  EXPECT_EQ(ids.size(), 5u);
  for (const auto& [key, value] : items) {
    // Keys and values may hold printable ASCII only. Bytes from 0x80 up fail too: where char is
    // signed they are negative and miss the lower bound, otherwise the upper.
    for (char c : key + value) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << key;
  }

  // Inclusive, so e0 to e2 go. e3, e4 and the new e5 remain, and a read limited to two returns the
  // first pair.
  queue->RemoveThrough(after.events[2].seq);
  queue->Append(Event("e5"));
  EXPECT_EQ(Names(ReadAll(*queue, 2)), (std::vector<std::string>{"e3", "e4"}));
  EXPECT_EQ(queue->PendingCount(), 3);
  // Items are numbered from 1, so this key held e0.
  EXPECT_EQ(items.count("pimlaro-events/1"), 0u) << "removed events leave the storage";
}

TEST(TextEventQueueTest, FullQueueDropsTheOldestAndSaysSo) {
  Items items;
  CaptureLogSink log;
  std::unique_ptr<TextEventQueue> queue = Open(items, nullptr, 5);
  for (int i = 0; i < 8; ++i) queue->Append(Event("e" + std::to_string(i)));
  EXPECT_EQ(Names(ReadAll(*queue)), (std::vector<std::string>{"e3", "e4", "e5", "e6", "e7"}));
  EXPECT_EQ(queue->DroppedCount(), 3);
  EXPECT_EQ(queue->PendingCount(), 5);
  // The items of the three dropped events must be gone as well, or the map would hold nine.
  EXPECT_EQ(items.size(), 6u) << "five events and the bounds";
  EXPECT_TRUE(log.Contains("Analytics queue full (5 events): dropped"));
}

TEST(TextEventQueueTest, EventsTheStorageRefusesWaitInMemoryInOrder) {
  Items items;
  test::MemoryTextStorage* storage = nullptr;
  std::unique_ptr<TextEventQueue> queue = Open(items, &storage);
  queue->Append(Event("stored"));
  // Works through the borrowed pointer: the queue finds its storage failing between two appends,
  // without being told.
  storage->refuseWrites = true;
  CaptureLogSink log;
  queue->Append(Event("waiting1"));
  queue->Append(Event("waiting2"));
  // Two appends were refused but one line is logged, so a full storage doesn't flood the log.
  EXPECT_EQ(log.Count("Analytics queue write failed"), 1);
  // One read joins the stored event and the two held in memory, in the order they were appended.
  EXPECT_EQ(Names(ReadAll(*queue)), (std::vector<std::string>{"stored", "waiting1", "waiting2"}));
  storage->refuseWrites = false;
  // The first append after the storage recovers must also bring in the waiting events, ahead of
  // its own. The reopened queue below sees only what reached the map.
  queue->Append(Event("after"));
  EXPECT_TRUE(log.Contains("Analytics queue writes again"));
  queue.reset();
  std::unique_ptr<TextEventQueue> again = Open(items);
  EXPECT_EQ(Names(ReadAll(*again)), (std::vector<std::string>{"stored", "waiting1", "waiting2", "after"}));
}

TEST(TextEventQueueTest, AnEventStoredWithoutItsBoundsIsFoundAtTheNextVisit) {
  Items items;
  test::MemoryTextStorage* storage = nullptr;
  {
    std::unique_ptr<TextEventQueue> queue = Open(items, &storage);
    queue->Append(Event("first"));
    storage->writesLeft = 1;  // the event's item goes in, its bounds do not
    queue->Append(Event("second"));
  }
  std::unique_ptr<TextEventQueue> queue = Open(items);
  // The bounds still end at "first", so opening has to look past them to find the second item.
  EXPECT_EQ(Names(ReadAll(*queue)), (std::vector<std::string>{"first", "second"}));
  // A number taken from the stale bounds would overwrite "second"; the read below shows that all
  // three survive.
  queue->Append(Event("third"));
  EXPECT_EQ(Names(ReadAll(*queue)), (std::vector<std::string>{"first", "second", "third"}));
}

TEST(TextEventQueueTest, DamagedBoundsStartAFreshQueueAndDamagedEventsAreDropped) {
  {
    // The second bound is not a number, so no range can be read from this item.
    Items items{{"pimlaro-events/meta", "7,x,id"}};
    CaptureLogSink log;
    std::unique_ptr<TextEventQueue> queue = Open(items);
    EXPECT_TRUE(log.ContainsError("Analytics queue bounds damaged"));
    queue->Append(Event("fresh"));
    EXPECT_EQ(Names(ReadAll(*queue)), std::vector<std::string>{"fresh"});
  }
  Items items;
  {
    std::unique_ptr<TextEventQueue> queue = Open(items);
    for (const char* n : {"a", "b", "c"}) queue->Append(Event(n));
  }
  // Number 2 is "b", the middle of the three events.
  items["pimlaro-events/2"] = "no tabs here";
  CaptureLogSink log;
  std::unique_ptr<TextEventQueue> queue = Open(items);
  // The batch ends before the damaged event, which the next read drops from the head.
  EventBatch batch = ReadAll(*queue);
  EXPECT_EQ(Names(batch), std::vector<std::string>{"a"});
  queue->RemoveThrough(batch.events.back().seq);
  batch = ReadAll(*queue);
  // With "a" removed the damaged event is at the head. This read drops it and goes on to "c" in
  // the same call.
  EXPECT_EQ(Names(batch), std::vector<std::string>{"c"});
  EXPECT_EQ(log.Count("Analytics queue dropped 1 events it could not read"), 1);
  EXPECT_EQ(items.count("pimlaro-events/2"), 0u);
  queue->RemoveThrough(batch.events.back().seq);
  EXPECT_EQ(queue->PendingCount(), 0);

  // Nothing readable at all: the queue empties instead of holding the uploader on events it can't give.
  items["pimlaro-events/4"] = "x";
  // Bounds of 4 and 5 mean one event, number 4: the second bound is one past the last.
  items["pimlaro-events/meta"] = "4,5,id";
  std::unique_ptr<TextEventQueue> stuck = Open(items);
  ASSERT_EQ(stuck->PendingCount(), 1);
  // The empty answer has a side effect: the unreadable event is dropped, and the count falls from
  // 1 to 0.
  EXPECT_TRUE(ReadAll(*stuck).events.empty());
  EXPECT_EQ(stuck->PendingCount(), 0);
  // The new bounds must have been written to the storage; a drop made only in memory would bring
  // the event back.
  EXPECT_EQ(Open(items)->PendingCount(), 0) << "the next visit starts past it";
}

}  // namespace
}  // namespace pim
