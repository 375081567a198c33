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

bool PopupStack::TakeBackKey(const UIPopup* popup, bool changePending) {
  if (!Input::BackKeyDown() || m_BackKeyFrame == Time::frameCount()) return false;
  if (popup) {
    if (m_Open.empty() || m_Open.back() != popup) return false;
  } else if (!m_Open.empty() || changePending) {
    return false;
  }
  m_BackKeyFrame = Time::frameCount();
  return true;
}

}  // namespace pim
