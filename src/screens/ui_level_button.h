// One level button: its number and its completed, current or locked look.
#pragma once

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace pim {

class Button;
class GameObject;
class Label;
class UIImage;

class UILevelButton : public Component {
 public:
  enum Status { kLocked = 0, kCurrent = 1, kCompleted = 2 };

  UIImage* m_ButtonImage = nullptr;
  Label* m_TextLevel = nullptr;
  const Sprite* m_ImageEnabled = nullptr;
  const Sprite* m_ImageDisabled = nullptr;
  const Sprite* m_ImageCompleted = nullptr;
  GameObject* m_StarImage = nullptr;
  GameObject* m_LockImage = nullptr;  // shown on locked levels in place of the number
  Button* m_Button = nullptr;         // on the child "LevelButton"

  void SetLeveLNumber(int level);
  // Any number other than 0, 1 or 2 changes nothing.
  void SetStatus(int status);
  int status() const { return m_Status; }

 private:
  int m_Status = -1;
};

}  // namespace pim
