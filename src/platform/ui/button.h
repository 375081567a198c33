// A tappable control: click listeners, an interactable flag with a disabled look, and a pressed shrink.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_event.h"

namespace pim {

class Button : public UIElement, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  UIEvent onClick;
  // Names the button in state reports and scripts: "UIMainMenu.OnPlay", "UILevelSelect.level.7".
  std::string id;
  Graphic* targetGraphic = nullptr;  // tinted for the looks; found on this object on first use when left null
  float pressedScale = 0.95f;
  Color normalColor = Color::White();
  Color pressedColor{0.86f, 0.86f, 0.86f, 1};
  Color disabledColor{0.62f, 0.62f, 0.66f, 0.75f};

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool on);
  // Own flag and every enclosing canvas group's.
  bool IsInteractable() const;
  bool pressed() const { return m_Pressed; }

  void PrepareWalk() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  Graphic* Target();
  void SetPressed(bool on);

  bool m_Interactable = true;
  bool m_Pressed = false;
  Weak<Graphic> m_AutoTarget;
};

}  // namespace pim
