// Tutorial close.
#include "screens/ui_tutorial.h"

#include "platform/core/game_object.h"
#include "screens/ui_manager.h"
#include "screens/ui_popup.h"

namespace pim {

void UITutorial::Awake() { m_Popup = GetComponent<UIPopup>(); }

// The back key closes the tutorial the way its button does, hints included.
void UITutorial::Update() {
  if (m_Popup && UIManager::BackKeyForPopup(*m_Popup)) OnClose();
}

void UITutorial::OnClose() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowHintTuto();
  gameObject().SetActive(false);
}

}  // namespace pim
