// The four reminders, 1, 3, 6 and 28 days after the latest launch.
#include "screens/notification_example.h"

#include "platform/services/local_notifications.h"
#include "progress/player_profile.h"
#include "screens/ui_panel_pause.h"

namespace pim {

// Clears the scheduled reminders and lets the profile's switch decide whether the set goes in
// again, so repeated calls do not pile up copies.
void NotificationExample::Start() { Reschedule(); }

void NotificationExample::Reschedule() {
  if (!m_Notifications) return;
  m_Notifications->CancelAll();
  PlayerProfile* profile = PlayerProfile::Instance();
  // The cancel has already run, so a switch that is off leaves nothing scheduled. Without a
  // profile the switch counts as on.
  if (!profile || UIPanelPause::SwitchState(profile->GetNotiState()) == 1) RegisterPush();
}

void NotificationExample::RegisterPush() {
  if (!m_Notifications) return;
  for (double delay : kDelaysSeconds) {
    LocalNotification n;
    n.title = "Pimlaro";
    n.message = "We miss you! Tap here to continue with Pimlaro";
    n.smallIconColor = {0, 0.6f, 1, 1};
    n.smallIcon = "message";
    n.delaySeconds = delay;
    m_Notifications->Schedule(n);
  }
}

}  // namespace pim
