// The switches: click first, then the flipped state is stored, then the faces follow.
#include "screens/ui_panel_pause.h"

#include "infra/event_manager.h"
#include "platform/text/texts.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_image.h"
#include "progress/player_profile.h"
#include "screens/click_sound.h"
#include "screens/notification_example.h"
#include "screens/ui_manager.h"

namespace pim {
namespace {

// Shows four stored switches as captions and button faces, and flips them when pressed. Each
// handler writes the new state to the profile and then calls RefreshButtonState, which reads
// everything back, so the panel displays what is stored and keeps no copy. Music, symbols and
// reminders also notify the part that acts on them, after the write. Render uses state as an index
// into two faces, so it must be 0 or 1; SwitchState ensures that.
void Render(Label* caption, const char* on, const char* off, UIImage* face, const UIPanelPause::Faces& faces, int state) {
  if (caption) caption->SetText(Tr(state == 1 ? on : off));
  const Sprite* sprite = faces[static_cast<std::size_t>(state)];
  if (face && sprite) face->sprite = sprite;
}

}  // namespace

void UIPanelPause::Awake() {
  // Captions are set as text in the current language, so a change of language has to render them
  // again.
  m_LanguageChange = EventManager::Listen(events::kLanguageChange, this, [this] { RefreshButtonState(); });
}

void UIPanelPause::OnEnable() { RefreshButtonState(); }

void UIPanelPause::RefreshButtonState() {
  PlayerProfile* profile = PlayerProfile::Instance();
  // Without a profile there are no states to show, and the panel keeps its present captions and
  // faces.
  if (!profile) return;
  const int s = SwitchState(profile->GetSoundState());
  const int m = SwitchState(profile->GetMusicState());
  const int n = SwitchState(profile->GetNotiState());
  const int y = SwitchState(profile->GetSymbolState());
  Render(m_TextMusic, "settings.music_on", "settings.music_off", m_ButtonMusic, m_MusicSprite, m);
  Render(m_TextSound, "settings.sound_on", "settings.sound_off", m_ButtonSound, m_SoundSprite, s);
  Render(m_TextNoti, "settings.reminders_on", "settings.reminders_off", m_ButtonNoti, m_NotiSprite, n);
  Render(m_TextSymbols, "settings.symbols_on", "settings.symbols_off", m_ButtonSymbols, m_SymbolSprite, y);
  if (m_TextLanguage) m_TextLanguage->SetText(Texts::Current().ownName);
}

void UIPanelPause::OnSound() {
  PlayButtonClick();
  // Flipping goes through SwitchState, so the result is 0 or 1 even from an odd value: a stored 5
  // reads as 1 and becomes 0.
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetSoundState(1 - SwitchState(profile->GetSoundState()));
  RefreshButtonState();
}

void UIPanelPause::OnMusic() {
  PlayButtonClick();
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetMusicState(1 - SwitchState(profile->GetMusicState()));
  RefreshButtonState();
  // Sent after the write, so a listener that reads the profile finds the new state.
  EventManager::TriggerEvent(events::kMusicChange);
}

// Reminders follow the switch at once: a player who opts out gets none of those already scheduled.
void UIPanelPause::OnNoti() {
  PlayButtonClick();
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetNotiState(1 - SwitchState(profile->GetNotiState()));
  RefreshButtonState();
  // Comes after the write for the same reason: rescheduling earlier could work from the old
  // choice.
  if (NotificationExample* reminders = NotificationExample::Instance()) reminders->Reschedule();
}

void UIPanelPause::OnSymbols() {
  PlayButtonClick();
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetSymbolState(1 - SwitchState(profile->GetSymbolState()));
  RefreshButtonState();
  EventManager::TriggerEvent(events::kPieceSymbolsChange);
}

void UIPanelPause::OnLanguage() {
  PlayButtonClick();
  if (UIManager* ui = UIManager::Instance()) ui->ShowLanguageList();
}

void UIPanelPause::OnBackToLevel() {
  PlayButtonClick();
  // The panel is not hidden here; the BackToLevelSelect swap deactivates the pause menu once the
  // mask has closed.
  if (UIManager* ui = UIManager::Instance()) ui->OnBackToLevelSelect();
}

void UIPanelPause::OnClose() { PlayButtonClick(); }

void UIPanelPause::SetAsSetting() {
  // The two roles differ here only in the title.
  if (m_TextTitle) m_TextTitle->SetText(Tr("settings.title"));
}

void UIPanelPause::SetAsPause() {
  if (m_TextTitle) m_TextTitle->SetText(Tr("pause.title"));
}

}  // namespace pim
