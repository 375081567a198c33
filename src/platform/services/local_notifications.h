// Reminders the device shows while the game is closed: cancel every one of this app, schedule one after a delay.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/io/write_behind_file.h"

namespace pim {

struct LocalNotification {
  std::string title;
  std::string message;
  Color smallIconColor;
  std::string smallIcon;  // the kind of small icon; the app icon serves as the large one
  double delaySeconds = 0;
};

// A phone's notification service fills this in; the desktop has none that could wake a closed game.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void CancelAll() = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;
};

// The desktop's: the schedule is logged and kept in a file of the data folder (or only in memory), so a
// later launch and the tests can see what a phone would have shown and when. The file is written off the
// main thread, once for a burst of changes (a launch makes five).
class RecordedNotifications : public LocalNotifications {
 public:
  struct Entry {
    LocalNotification notification;
    std::int64_t dueUnixSeconds = 0;
  };
  using Clock = std::function<std::int64_t()>;  // seconds since 1970

  // An empty path keeps the schedule in memory. A file that cannot be read is logged and started afresh.
  explicit RecordedNotifications(std::string path = "", Clock clock = nullptr);

  void CancelAll() override;
  void Schedule(const LocalNotification& notification) override;
  const std::vector<Entry>& scheduled() const { return m_Entries; }
  // Returns once the file holds the schedule as it is now (going away waits the same way).
  void Flush();

  static constexpr const char* kFileName = "reminders.json";

 private:
  void Load();
  void Save();

  std::string m_Path;
  Clock m_Clock;
  std::vector<Entry> m_Entries;
  std::atomic<bool> m_SaveFailed{false};  // said once, not at every change
  std::unique_ptr<WriteBehindFile> m_File;  // last: it goes first, finishing its write
};

}  // namespace pim
