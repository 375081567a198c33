// The popup stack and the back key's routing between the popups and the screen.
#include "screens/popup_stack.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/flow/time.h"
#include "screens/ui_popup.h"

namespace pim {

// The popup opened last is the topmost one for the back key and the report, so it draws above the others
// and takes the taps, whatever order the layout built them in.
void PopupStack::Opened(UIPopup* popup) {
  Closed(popup);
  m_Open.push_back(popup);
  popup->transform().SetAsLastSibling();
}

void PopupStack::Closed(UIPopup* popup) { m_Open.erase(std::remove(m_Open.begin(), m_Open.end(), popup), m_Open.end()); }

bool PopupStack::Pressed() const { return Input::BackKeyDown() || m_HeldFrame == Time::frameCount(); }

bool PopupStack::TakeBackKey(const UIPopup* popup, bool changePending) {
  if (!Pressed() || m_BackKeyFrame == Time::frameCount()) return false;
  if (changePending) {
    m_Held = true;
    return false;
  }
  if (popup) {
    if (m_Open.empty() || m_Open.back() != popup) return false;
  } else if (!m_Open.empty()) {
    return false;
  }
  m_BackKeyFrame = Time::frameCount();
  return true;
}

// A press taken this frame (the one that asked for the change, say) is not held again.
void PopupStack::HoldBackKey(bool changePending) {
  if (changePending && Input::BackKeyDown() && m_BackKeyFrame != Time::frameCount()) m_Held = true;
}

// Only the next frame: a press that nothing takes then is gone, never kept for a later screen.
void PopupStack::ChangeEnded() {
  if (!m_Held) return;
  m_Held = false;
  m_HeldFrame = Time::frameCount() + 1;
}

}  // namespace pim
