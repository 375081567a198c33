// The main menu: play, settings, rate and shop; a waiting daily gift; the back key asks to leave.
#pragma once

#include "platform/core/component.h"

namespace pim {

class RectTransform;

class UIMainMenu : public Component {
 public:
  RectTransform* m_BottomBar = nullptr;

  void Start() override;
  void Update() override;

  void OnPlay();
  void OnSetting();
  void OnRate();
  void OnShop();
};

}  // namespace pim
