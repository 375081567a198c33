// The reminders: every launch cancels the scheduled ones and, while the switch is on, schedules four anew.
#pragma once

#include <array>

#include "infra/singleton.h"
#include "infra/subscription.h"

namespace pim {

class LocalNotifications;

// NotificationExample: the reminder scheduler, not an example.
class NotificationExample : public Singleton<NotificationExample> {
 public:
  static constexpr std::array<double, 4> kDelaysSeconds = {86400, 259200, 518400, 2419200};  // 1, 3, 6, 28 days

  LocalNotifications* m_Notifications = nullptr;  // wired by the layout; none: reminders are not kept

  void Start() override;
  // Cancels everything and schedules the four reminders again if the switch is on, in the language in use.
  void Reschedule();
  void RegisterPush();

 private:
  Subscription m_LanguageChange;  // reminders already scheduled are written again in a newly picked language
};

}  // namespace pim
