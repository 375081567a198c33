// The free-coins panel: a video for 25 coins, flown home, with the watch button kept in step with readiness.
#pragma once

#include <limits>

#include "rewards/watch_caption.h"
#include "screens/ui_panel.h"

namespace pim {

class Button;
class GameObject;
class Label;
class RectTransform;

// UIStore: the free-coins panel; nothing is sold in it.
class UIStore : public UIPanel {
 public:
  static constexpr int kRewardCoins = 5;    // flown per video
  static constexpr int kRewardAmount = 25;  // paid per video
  static constexpr float kPollSeconds = 5;
  static constexpr float kLoadingPollSeconds = 1;  // while no video is ready: offer one soon after it loads
  static constexpr float kFxSeconds = 1;

  Button* m_WatchButton = nullptr;
  WatchCaption m_WatchCaption;  // the watch button's words; the layout sets its label and words
  // "You need N more coins" while the player is short of what the panel was opened for.
  Label* m_NeedText = nullptr;
  RectTransform* m_WatchTransform = nullptr;
  RectTransform* m_GoldBar = nullptr;
  GameObject* m_FxReward = nullptr;
  float m_LastTimeCheck = std::numeric_limits<float>::lowest();  // never: the first frame shown asks

  void Update() override;
  // On opening: what is missing for the price the screen flow opened it for.
  void Refresh() override;
  void OnDisable() override;

  void OnWatchForHint();
  void OnAdWatched();
  void Reward();
  void OnClose();

 private:
  void ShowNeed();

  int m_Price = 0;
  int m_NeedShown = -1;  // the shortfall the line says, 0 when hidden
  bool m_WatchRests = false;  // tapped: off until the next poll
};

}  // namespace pim
