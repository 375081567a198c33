// Rating: the store page opens without the focus-return interstitial meeting the player on the way back.
#include "screens/ui_rate.h"

#include "infra/yielders.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "screens/click_sound.h"
#include "screens/ui_popup.h"
#include "services/orvik_lib.h"

namespace pim {

void UIRate::OnEnable() {
  if (m_Title) m_Title->SetText(Tr(kTitle));
}

void UIRate::OnRate5Stars() {
  PlayButtonClick();
  // It marks the trip out itself, and only when a store page really opens: a flag set here would stay set
  // without one and cost the next return to the game its interstitial.
  OrvikLib* lib = OrvikLib::Instance();
  if (lib && lib->OpenStoreRating()) return;
  // Nowhere to send the player: the five stars are taken with thanks, and the popup goes.
  StartCoroutine(ThankAndClose());
}

Coroutine UIRate::ThankAndClose() {
  if (m_Title) m_Title->SetText(Tr(kThanks));
  if (auto* group = GetComponent<CanvasGroup>()) group->interactable = false;
  co_await Yielders::Get(kThanksSeconds);
  if (UIPopup* popup = GetComponent<UIPopup>()) popup->Hide();
}

void UIRate::OnRate4Stars() {
  PlayButtonClick();
  if (UIPopup* popup = GetComponent<UIPopup>()) popup->Hide();
}

void UIRate::OnClose() { PlayButtonClick(); }

}  // namespace pim
