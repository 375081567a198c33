// The first-play tutorial: closing it plays three demonstration hints.
#pragma once

#include "platform/core/component.h"

namespace pim {

class UIPopup;

class UITutorial : public Component {
 public:
  void Awake() override;
  void Update() override;
  // The hint demonstration starts, and the tutorial goes at once, without a closing animation.
  void OnClose();

 private:
  UIPopup* m_Popup = nullptr;  // on the same object: keeps it among the open popups
};

}  // namespace pim
