// The recorded schedule: JSON in the data folder, written whole, each change logged.
#include "platform/services/local_notifications.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/base/files.h"
#include "platform/base/log.h"

namespace pim {
namespace {

// Keeps a list of scheduled reminders in memory and mirrors it to a file. The constructor loads
// the earlier list into m_Entries; Schedule and CancelAll change that list, then Save hands the
// complete document to a WriteBehindFile. Due times are absolute Unix seconds, so they still hold
// after a restart. With an empty path nothing is read or written.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// A field of another type than the file's own writer gives is damage: the entry is skipped.
bool ReadString(const nlohmann::json& item, const char* key, std::string& out) {
  // A missing key leaves out as it was, so the caller's default stands; a null or a number under
  // the key returns false.
  auto it = item.find(key);
  if (it == item.end()) return true;  // an older file may lack it
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

std::int64_t SystemNow() {
  // The system clock is used because its values can be compared between runs, unlike a steady
  // clock's.
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

RecordedNotifications::RecordedNotifications(std::string path, Clock clock)
    : m_Path(std::move(path)), m_Clock(clock ? std::move(clock) : Clock(SystemNow)) {
  Load();
  // Without a path m_File stays null, which turns Save and Flush into no-ops.
  if (m_Path.empty()) return;
  m_File = std::make_unique<WriteBehindFile>(m_Path, [this](const std::string& why) {
    // exchange returns the earlier value, so only the first failed write is logged.
    if (!m_SaveFailed.exchange(true))
      Log::Error("Reminder schedule " + m_Path + " not written: " + why + "; it is kept for this run only");
  });
}

void RecordedNotifications::Flush() {
  if (m_File) m_File->Flush();
}

void RecordedNotifications::Load() {
  if (m_Path.empty()) return;
  ResourceText text = Files::Read(m_Path, kMaxFileBytes);
  if (text.status == ResourceStatus::Missing) return;  // none yet
  // With exceptions off, bad JSON gives a discarded value; a failed read gives null. Neither is an
  // array, so both end in the error below, while an empty array is a valid schedule.
  nlohmann::json doc = text.status == ResourceStatus::Ok ? nlohmann::json::parse(text.text, nullptr, false) : nlohmann::json();
  if (!doc.is_array()) {
    Log::Error("Reminder schedule " + m_Path + " is unreadable; starting a new one");
    return;
  }
  std::size_t skipped = 0;
  for (const nlohmann::json& item : doc) {
    Entry e;
    // The order matters: indexing a const object by a key it lacks is undefined, so contains comes
    // first. A due of 12.0 or "12" is not an integer and fails.
    const bool ok = item.is_object() && item.contains("due") && item["due"].is_number_integer() &&
                    ReadString(item, "title", e.notification.title) &&
                    ReadString(item, "message", e.notification.message) &&
                    ReadString(item, "icon", e.notification.smallIcon);
    if (!ok) {
      ++skipped;
      // Only this entry is lost, with any fields already read into e; the rest of the list still
      // loads.
      continue;
    }
    e.dueUnixSeconds = item["due"].get<std::int64_t>();
    m_Entries.push_back(std::move(e));
  }
  if (skipped > 0)
    Log::Error("Reminder schedule " + m_Path + ": " + std::to_string(skipped) +
               (skipped == 1 ? " damaged entry skipped" : " damaged entries skipped"));
}

void RecordedNotifications::Save() {
  if (!m_File) return;
  nlohmann::json doc = nlohmann::json::array();
  for (const Entry& e : m_Entries) {
    const Color& c = e.notification.smallIconColor;
    doc.push_back({{"title", e.notification.title},
                   {"message", e.notification.message},
                   {"icon", e.notification.smallIcon},
                   {"colour", {c.r, c.g, c.b, c.a}},
                   {"due", e.dueUnixSeconds}});
  }
  // Text that is not UTF-8 is written with replacement characters rather than throwing.
  m_File->Write(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void RecordedNotifications::CancelAll() {
  Log::Info("Reminders cancelled: " + std::to_string(m_Entries.size()));
  // The count is logged before the list is emptied. Saving then writes an empty array, so the
  // cancelled reminders don't come back on the next load.
  m_Entries.clear();
  Save();
}

void RecordedNotifications::Schedule(const LocalNotification& notification) {
  // The cast drops any fraction: a delay of 90.5 s at clock 1000 is due at 1090. The clock must
  // count Unix seconds, since the sum is stored as such.
  Entry e{notification, m_Clock() + static_cast<std::int64_t>(notification.delaySeconds)};
  Log::Info("Reminder scheduled in " + std::to_string(static_cast<std::int64_t>(notification.delaySeconds)) + " s: " +
            notification.title + ": " + notification.message);
  m_Entries.push_back(std::move(e));
  Save();
}

}  // namespace pim
