// The coin counter: shows the balance, follows every change, and is where reward coins land.
#pragma once

#include "infra/event_manager.h"
#include "screens/ui_panel.h"

namespace pim {

class Label;

class UICoinBar : public UIPanel {
 public:
  static constexpr float kPulseScale = 1.18f;
  static constexpr float kPulseSeconds = 0.08f;

  Label* m_TextCoin = nullptr;
  // The icon the coins fly into; it gives a small pulse as each one lands (the counter's own object when none).
  GameObject* m_Icon = nullptr;

  void Start() override;
  void Refresh() override;
  // The "+" beside the balance: the free-coins panel.
  void OnAddCoin();

 private:
  void OnCoinChanged();

  Subscription m_Listener;
};

}  // namespace pim
