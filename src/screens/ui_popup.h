// Closes a popup with its animation and on the back key; the screen flow knows which popups are open.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/flow/coroutine.h"

namespace pim {

class Animator;
class CanvasGroup;

class UIPopup : public Component {
 public:
  static constexpr const char* kHideTrigger = "Hide";
  static constexpr const char* kClosingState = "PanelDisappear";

  Animator* m_Animator = nullptr;  // found on the popup's own object when created
  bool m_AvoidBackKey = false;     // set in the layout: the back key leaves this popup open
  // The popup's name in the state report, such as "UIRate" or "UIPanelPause:pause".
  std::string m_ReportName;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Plays the closing animation, then switches the object off. Its controls stop answering at once, so a
  // second tap during the animation does nothing.
  void Hide();
  bool closing() const { return m_Closing; }

 private:
  Coroutine WaitForClosed();

  CanvasGroup* m_Group = nullptr;
  bool m_Closing = false;
};

}  // namespace pim
