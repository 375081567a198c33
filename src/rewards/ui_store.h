// The free-coins panel: a video for 25 coins, flown home, with the watch button kept in step with readiness.
#pragma once

#include "screens/ui_panel.h"

namespace pim {

class Button;
class GameObject;
class RectTransform;

class UIStore : public UIPanel {
 public:
  static constexpr int kRewardCoins = 5;    // flown per video
  static constexpr int kRewardAmount = 25;  // paid per video
  static constexpr float kPollSeconds = 5;
  static constexpr float kFxSeconds = 1;

  Button* m_WatchButton = nullptr;
  RectTransform* m_WatchTransform = nullptr;
  RectTransform* m_GoldBar = nullptr;
  GameObject* m_FxReward = nullptr;
  float m_LastTimeCheck = 0;

  void Update() override;
  void OnDisable() override;

  void OnWatchForHint();
  void OnAdWatched();
  void Reward();
  void OnClose();
};

}  // namespace pim
