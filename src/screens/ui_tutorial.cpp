// Tutorial close, and its card kept above the banner.
#include "screens/ui_tutorial.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout_rule.h"
#include "screens/ui_manager.h"
#include "screens/ui_popup.h"

namespace pim {

void UITutorial::Awake() {
  m_Popup = GetComponent<UIPopup>();
  m_BannerListener = EventManager::Listen(events::kBannerSizeUpdated, this, [this] { PlaceCard(); });
}

void UITutorial::OnEnable() { PlaceCard(); }

void UITutorial::PlaceCard() {
  if (m_CardPlace) m_CardPlace->Apply();
}

// The back key closes the tutorial the way its button does, hints included.
void UITutorial::Update() {
  if (m_Popup && UIManager::BackKeyForPopup(*m_Popup)) OnClose();
}

void UITutorial::OnClose() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowHintTuto();
  gameObject().SetActive(false);
}

}  // namespace pim
