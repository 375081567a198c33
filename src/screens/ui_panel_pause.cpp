// The switches: click first, then the flipped state is stored, then the faces follow.
#include "screens/ui_panel_pause.h"

#include "infra/event_manager.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_image.h"
#include "progress/player_profile.h"
#include "screens/click_sound.h"
#include "screens/notification_example.h"
#include "screens/ui_manager.h"

namespace pim {
namespace {

void Render(Label* caption, const char* on, const char* off, UIImage* face, const UIPanelPause::Faces& faces, int state) {
  if (caption) caption->SetText(state == 1 ? on : off);
  const Sprite* sprite = faces[static_cast<std::size_t>(state)];
  if (face && sprite) face->sprite = sprite;
}

}  // namespace

void UIPanelPause::OnEnable() { RefreshButtonState(); }

void UIPanelPause::RefreshButtonState() {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (!profile) return;
  const int s = SwitchState(profile->GetSoundState());
  const int m = SwitchState(profile->GetMusicState());
  const int n = SwitchState(profile->GetNotiState());
  const int y = SwitchState(profile->GetSymbolState());
  Render(m_TextMusic, "Music On", "Music Off", m_ButtonMusic, m_MusicSprite, m);
  Render(m_TextSound, "Sound On", "Sound Off", m_ButtonSound, m_SoundSprite, s);
  Render(m_TextNoti, "Reminders On", "Reminders Off", m_ButtonNoti, m_NotiSprite, n);
  Render(m_TextSymbols, "Symbols On", "Symbols Off", m_ButtonSymbols, m_SymbolSprite, y);
}

void UIPanelPause::OnSound() {
  PlayButtonClick();
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetSoundState(1 - SwitchState(profile->GetSoundState()));
  RefreshButtonState();
}

void UIPanelPause::OnMusic() {
  PlayButtonClick();
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetMusicState(1 - SwitchState(profile->GetMusicState()));
  RefreshButtonState();
  EventManager::TriggerEvent(events::kMusicChange);
}

// Reminders follow the switch at once: a player who opts out gets none of those already scheduled.
void UIPanelPause::OnNoti() {
  PlayButtonClick();
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetNotiState(1 - SwitchState(profile->GetNotiState()));
  RefreshButtonState();
  if (NotificationExample* reminders = NotificationExample::Instance()) reminders->Reschedule();
}

void UIPanelPause::OnSymbols() {
  PlayButtonClick();
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetSymbolState(1 - SwitchState(profile->GetSymbolState()));
  RefreshButtonState();
  EventManager::TriggerEvent(events::kPieceSymbolsChange);
}

void UIPanelPause::OnBackToLevel() {
  PlayButtonClick();
  if (UIManager* ui = UIManager::Instance()) ui->OnBackToLevelSelect();
}

void UIPanelPause::OnClose() { PlayButtonClick(); }

void UIPanelPause::SetAsSetting() {
  if (m_TextTitle) m_TextTitle->SetText("Settings");
}

void UIPanelPause::SetAsPause() {
  if (m_TextTitle) m_TextTitle->SetText("Paused");
}

}  // namespace pim
