// The coin counter: shows the balance, follows every change, and is where reward coins land.
#pragma once

#include "infra/event_manager.h"
#include "screens/ui_panel.h"

namespace pim {

class Label;

// A grant is stored before its coins fly; the counter leaves out what the coins in the air still carry, so
// it rises as they land.
class UICoinBar : public UIPanel {
 public:
  static constexpr float kPulseScale = 1.18f;
  static constexpr float kPulseSeconds = 0.08f;

  Label* m_TextCoin = nullptr;
  // The icon the coins fly into; it gives a small pulse as each one lands (the counter's own object when none).
  GameObject* m_Icon = nullptr;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Refresh() override;
  // The "+" beside the balance: the free-coins panel.
  void OnAddCoin();

  // The figure on the counter now.
  long long shown() const { return m_Shown; }

 private:
  void OnCoinChanged();
  // Writes the balance less the coins still in the air; pulses when that changed and the counter shows.
  void ShowFigure(bool pulse);

  Subscription m_Listener;
  long long m_Balance = 0;
  long long m_Shown = -1;
};

}  // namespace pim
