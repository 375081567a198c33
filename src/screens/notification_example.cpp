// The four reminders, 1, 3, 6 and 28 days after the latest launch.
#include "screens/notification_example.h"

#include "infra/event_manager.h"
#include "platform/services/local_notifications.h"
#include "platform/text/texts.h"
#include "progress/player_profile.h"
#include "screens/ui_panel_pause.h"

namespace pim {

// Replaces the whole set of reminders at start and again on each language change, reading the
// player's switch each time.
void NotificationExample::Start() {
  Reschedule();
  m_LanguageChange = EventManager::Listen(events::kLanguageChange, this, [this] { Reschedule(); });
}

void NotificationExample::Reschedule() {
  if (!m_Notifications) return;
  // Cancelling comes before the switch is read, so a repeat leaves no duplicates and a switch that
  // is off leaves no reminders.
  m_Notifications->CancelAll();
  PlayerProfile* profile = PlayerProfile::Instance();
  // Without a profile the switch counts as on.
  if (!profile || UIPanelPause::SwitchState(profile->GetNotiState()) == 1) RegisterPush();
}

void NotificationExample::RegisterPush() {
  if (!m_Notifications) return;
  for (double delay : kDelaysSeconds) {
    LocalNotification n;
    n.title = Texts::Get("reminder.title");
    n.message = Texts::Get("reminder.message");
    n.smallIconColor = {0, 0.6f, 1, 1};
    n.smallIcon = "message";
    n.delaySeconds = delay;
    m_Notifications->Schedule(n);
  }
}

}  // namespace pim
