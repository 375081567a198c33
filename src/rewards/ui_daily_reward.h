// The daily reward popup: the week's seven boxes, today's highlighted; OK stores today's coins, flies them
// home and closes.
#pragma once

#include <vector>

#include "platform/flow/coroutine.h"
#include "screens/ui_panel.h"

namespace pim {

class GameObject;
class RectTransform;
class UIGiftBox;
class UIPopup;

class UIDailyReward : public UIPanel {
 public:
  static constexpr int kCoins = 5;
  static constexpr float kFxSeconds = 1;
  static constexpr float kCloseSeconds = 2;

  std::vector<UIGiftBox*> m_UIGiftBoxes;  // day 1 first
  GameObject* m_FxReward = nullptr;
  RectTransform* m_GoldBar = nullptr;
  // Closes the popup when the coins are on their way. The back key claims as OK does: a gift left unclaimed
  // would wait for the next launch.
  UIPopup* m_Popup = nullptr;
  bool claimed = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnOK();

  // Today's amount; the day count as the player profile has it (below 1 is day 1).
  static int TodaysAmount();
  static int DayCount();

 private:
  void PrepareBoxes();
  Coroutine coRewardAndClose();
};

}  // namespace pim
