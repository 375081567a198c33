// Tutorial close, and its card kept above the banner.
#include "screens/ui_tutorial.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout_rule.h"
#include "screens/ui_manager.h"
#include "screens/ui_popup.h"

namespace pim {

void UITutorial::Awake() {
  m_Popup = GetComponent<UIPopup>();
  Weak<UITutorial> self = this;
  m_BannerListener = EventManager::StartListening("BannerSizeUpdated", [self] {
    if (UITutorial* tutorial = self.Get()) tutorial->PlaceCard();
  });
}

void UITutorial::OnEnable() { PlaceCard(); }

void UITutorial::OnDestroy() {
  if (m_BannerListener) EventManager::StopListening("BannerSizeUpdated", m_BannerListener);
}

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
