// A durable first-in-first-out queue of analytics events waiting to be uploaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pim {

struct QueuedEvent {
  std::int64_t seq = 0;    // order of arrival, assigned by the queue, never reused
  std::string uuid;        // assigned by the queue; the collector deduplicates on it
  std::string name;
  std::string properties;  // a JSON object
  std::string timestamp;   // ISO 8601, UTC, when the game logged it
};

struct EventBatch {
  std::string installId;  // random, made when the queue was first created
  std::vector<QueuedEvent> events;  // oldest first
};

// Calls never block the main thread on storage; results arrive on the main thread during a later frame.
class EventQueue {
 public:
  virtual ~EventQueue() = default;
  virtual void Append(QueuedEvent event) = 0;
  virtual void ReadOldest(int max, std::function<void(EventBatch)> done) = 0;
  // Deletes every event up to and including seq: the batch the collector took.
  virtual void RemoveThrough(std::int64_t seq) = 0;
  // Events appended and not yet removed, as last known on the main thread.
  virtual std::int64_t PendingCount() const = 0;
};

}  // namespace pim
