// Picking a language.
#include "screens/ui_language_list.h"

#include "infra/event_manager.h"
#include "platform/core/game_object.h"
#include "platform/text/texts.h"
#include "platform/ui/ui_image.h"
#include "progress/language_choice.h"
#include "screens/click_sound.h"
#include "screens/ui_popup.h"

namespace pim {

// Announces each showing by event and then repaints the rows. A pick stores the language first and
// repaints after, since MarkInUse compares each row with LanguageChoice::Latest() and no copy of
// the choice is kept here.
void UILanguageList::OnEnable() {
  EventManager::TriggerEvent(events::kLanguageListShown);
  MarkInUse();
}

void UILanguageList::MarkInUse() {
  for (const Entry& e : m_Entries) {
    const Sprite* face = e.language && *e.language == LanguageChoice::Latest() ? m_InUse : m_Other;
    if (e.face && face) e.face->sprite = face;
  }
}

void UILanguageList::Pick(const Language& language) {
  PlayButtonClick();
  UIPopup* popup = GetComponent<UIPopup>();
  // A tap while the popup is already closing still clicks but changes no language.
  if (popup && popup->closing()) return;
  if (!(language == LanguageChoice::Latest())) LanguageChoice::Pick(language);
  MarkInUse();
  if (popup) popup->Hide();
}

void UILanguageList::OnClose() { PlayButtonClick(); }

}  // namespace pim
