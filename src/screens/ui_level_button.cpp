// Level button looks.
#include "screens/ui_level_button.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_image.h"

namespace pim {

// Turns a level's number and status into what the button's widgets show, skipping any widget that
// is not wired.
void UILevelButton::SetLeveLNumber(int level) {
  if (m_TextLevel) m_TextLevel->SetNumber(level);
}

void UILevelButton::SetStatus(int status) {
  if (status < kLocked || status > kCompleted) return;
  m_Status = status;
  const Sprite* face = status == kCompleted ? m_ImageCompleted : status == kCurrent ? m_ImageEnabled : m_ImageDisabled;
  // Without a sprite for this status the old face stays, while the star, lock and number still
  // follow the new status.
  if (m_ButtonImage && face) m_ButtonImage->sprite = face;
  if (m_StarImage) m_StarImage->SetActive(status == kCompleted);
  if (m_LockImage) m_LockImage->SetActive(status == kLocked);
  if (m_TextLevel) m_TextLevel->gameObject().SetActive(status != kLocked);
  if (m_Button) m_Button->SetInteractable(status != kLocked);
}

}  // namespace pim
