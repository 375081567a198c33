// Popup closing: the "Hide" trigger, a wait for the closing state to play through, then off.
#include "screens/ui_popup.h"

#include "platform/core/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas_group.h"
#include "screens/ui_manager.h"

namespace pim {

// Enabling the object registers the popup with UIManager and disabling it takes it out again, so
// the manager hears of a close whichever path switches the object off. Hide starts the close and,
// with an animator, leaves the final switch-off to a coroutine. m_Closing is cleared on both
// enable and disable, so a popup that is shown again starts open and answering.
void UIPopup::Awake() {
  if (!m_Animator) m_Animator = GetComponent<Animator>();
  m_Group = GetComponent<CanvasGroup>();
}

void UIPopup::OnEnable() {
  m_Closing = false;
  if (m_Group) m_Group->interactable = true;
  if (UIManager* ui = UIManager::Instance()) ui->PopupOpened(this);
}

void UIPopup::OnDisable() {
  m_Closing = false;
  if (UIManager* ui = UIManager::Instance()) ui->PopupClosed(this);
}

void UIPopup::Update() {
  if (!m_AvoidBackKey && UIManager::BackKeyForPopup(*this)) Hide();
}

void UIPopup::Hide() {
  if (!gameObject().activeInHierarchy()) return;
  m_Closing = true;
  if (m_Group) m_Group->interactable = false;
  if (!m_Animator) {
    gameObject().SetActive(false);
    return;
  }
  m_Animator->SetTrigger(kHideTrigger);
  StartCoroutine(WaitForClosed());
}

Coroutine UIPopup::WaitForClosed() {
  while (!m_Animator->GetCurrentAnimatorStateInfo(0).IsName(kClosingState)) co_await NextFrame;
  // Leaving the closing state early ends the wait too, so an interrupted animation cannot keep the
  // popup up.
  while (m_Animator->GetCurrentAnimatorStateInfo(0).IsName(kClosingState) &&
         m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1)
    co_await NextFrame;
  gameObject().SetActive(false);
}

}  // namespace pim
