// The desktop's recorded reminders: kept in the data folder across launches, a damaged file started afresh.
#include "platform/services/local_notifications.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// Records reminders through one RecordedNotifications and reads them back through another on the
// same file, as a later launch would. A due time is the injected clock plus the delay, so a fixed
// clock makes it exact. Where the writer is still alive, Flush has to come before the second
// reader opens the file.
LocalNotification Reminder(double delay) {
  LocalNotification n;
  n.title = "Pimlaro";
  n.message = "Come back";
  n.smallIcon = "message";
  n.delaySeconds = delay;
  return n;
}

TEST(RecordedNotificationsTest, TheScheduleOutlivesTheLaunchAndCancellingEmptiesIt) {
  test::TempDir dir;
  const std::string file = dir.File(RecordedNotifications::kFileName);
  {
    RecordedNotifications first(file, [] { return std::int64_t{1000}; });
    first.Schedule(Reminder(86400));
    first.Schedule(Reminder(259200));
  }
  // Nobody flushed the first instance, so this relies on its destruction having left the file
  // complete. No clock is passed because the due times are read from the file: the second one is
  // 1000 + 259200 = 260200.
  RecordedNotifications second(file);
  ASSERT_EQ(second.scheduled().size(), 2u);
  EXPECT_EQ(second.scheduled()[1].dueUnixSeconds, 1000 + 259200);
  EXPECT_EQ(second.scheduled()[0].notification.message, "Come back");
  second.CancelAll();
  second.Flush();
  EXPECT_TRUE(RecordedNotifications(file).scheduled().empty());
}

TEST(RecordedNotificationsTest, ADamagedScheduleIsLoggedAndReplaced) {
  test::TempDir dir;
  const std::string file = dir.File(RecordedNotifications::kFileName);
  // The temporary stream closes at the end of the statement, so the damaged text is in the file
  // before the reminders read it.
  std::ofstream(file) << "{ not json";
  CaptureLogSink log;
  RecordedNotifications reminders(file);
  EXPECT_TRUE(reminders.scheduled().empty());
  EXPECT_TRUE(log.ContainsError("unreadable"));
  reminders.Schedule(Reminder(60));
  reminders.Flush();
  EXPECT_EQ(RecordedNotifications(file).scheduled().size(), 1u);
}

TEST(RecordedNotificationsTest, ABurstOfChangesEndsInTheFileAsTheLastOneLeftItAndAFailedWriteIsSaidOnce) {
  test::TempDir dir;
  const std::string file = dir.File(RecordedNotifications::kFileName);
  RecordedNotifications reminders(file, [] { return std::int64_t{0}; });
  for (int round = 0; round < 20; ++round) {
    // Each round discards the one before it, so only round 19 may remain, with delays 79, 139, 199
    // and 259. More than four entries, or an older due time, would mean that a stale write had
    // won.
    reminders.CancelAll();
    for (double delay : {60.0, 120.0, 180.0, 240.0}) reminders.Schedule(Reminder(delay + round));
  }
  reminders.Flush();
  const RecordedNotifications read(file);
  ASSERT_EQ(read.scheduled().size(), 4u);
  EXPECT_EQ(read.scheduled()[3].dueUnixSeconds, 240 + 19);

  CaptureLogSink log;
  {
    RecordedNotifications homeless(dir.File("no-such-folder/") + RecordedNotifications::kFileName);
    homeless.Schedule(Reminder(60));
    homeless.Schedule(Reminder(120));
  }
  // Counted after the block, so a failure reported during destruction is included; two schedules
  // must still give one message.
  EXPECT_EQ(log.Count("not written"), 1);
}

TEST(RecordedNotificationsTest, EntriesWithFieldsOfTheWrongTypeAreSkippedAndTheRestKept) {
  test::TempDir dir;
  const std::string file = dir.File(RecordedNotifications::kFileName);
  // Six entries are broken and only the last is kept. One bad field drops its whole entry, even
  // when the due time is good, as in the first three.
  std::ofstream(file) << R"([{"due":1,"title":5},
                            {"due":2,"message":["a"]},
                            {"due":3,"icon":{}},
                            {"due":"4","title":"x"},
                            {"title":"no due"},
                            7,
                            {"due":9,"title":"Pimlaro","message":"Come back"}])";
  CaptureLogSink log;
  RecordedNotifications reminders(file);
  ASSERT_EQ(reminders.scheduled().size(), 1u);
  EXPECT_EQ(reminders.scheduled()[0].dueUnixSeconds, 9);
  EXPECT_EQ(reminders.scheduled()[0].notification.message, "Come back");
  EXPECT_EQ(log.Count("6 damaged entries skipped"), 1);
}

}  // namespace
}  // namespace pim
