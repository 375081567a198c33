// The HUD around the board: pause, restart, a hint for 25 coins, and a video for 25 coins that fly home.
#pragma once

#include <limits>

#include "infra/event_manager.h"
#include "platform/core/state_reporter.h"
#include "rewards/watch_caption.h"
#include "screens/ui_panel.h"

namespace pim {

class Button;
class GameObject;
class Label;
class RectTransform;

// UIIngame: the HUD of a level in play. It reports "bars": the screen rects (pixels from the top left) of its
// top and bottom bars, which the play area stays clear of.
class UIIngame : public UIPanel, public StateReporter {
 public:
  static constexpr int kHintCost = 25;
  static constexpr int kRewardCoins = 5;    // flown per video
  static constexpr int kRewardAmount = 25;  // paid per video: the price of a hint
  static constexpr float kPollSeconds = 5;
  static constexpr float kLoadingPollSeconds = 1;  // while no video is ready: offer one soon after it loads
  static constexpr float kFxSeconds = 1;
  // A second tap on hint this soon after one is the same tap: one hint, one charge.
  static constexpr float kHintRepeatSeconds = 0.4f;

  // Set by the layout. The level label is the play controller's to write.
  Label* m_LevelText = nullptr;
  RectTransform* m_WatchTransform = nullptr;
  RectTransform* m_GoldBar = nullptr;
  GameObject* m_FxReward = nullptr;
  Button* m_WatchButton = nullptr;
  WatchCaption m_WatchCaption;  // the words under the watch button; the layout sets its label and words
  RectTransform* m_BottomBar = nullptr;
  float m_LastTimeCheck = std::numeric_limits<float>::lowest();  // never: the first frame asks
  // The controls that do nothing from the full board to the next level, shown so.
  Button* m_MenuButton = nullptr;
  Button* m_RefreshButton = nullptr;
  Button* m_HintButton = nullptr;
  // The bars the board and the storage area fit between.
  RectTransform* m_TopBar = nullptr;

  void Awake() override;
  // Shown just before its level loads: the play area is placed before the board is built.
  void OnEnable() override;
  void OnScreenResize(int width, int height) override;
  void ReportState(StateJson& report) const override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OnMenu();
  void OnRefresh();
  void OnHint();
  void OnWatchForHint();
  void OnAdWatched();
  void Reward();
  void OnBannerSizeUpdated();

  // The level is over (or none is loaded): no pause, restart, hint or video until the next one.
  bool ControlsLocked() const;
  // Gives the play controller the part of the screen between the bars (under the top bar, beside the
  // storage area, on a wide screen); a level in play is laid out again in it.
  void FitPlayArea();

 private:
  void ApplyLock(bool locked);

  Subscription m_BannerListener;
  float m_LastHint = -1;
  bool m_Locked = false;
  bool m_HintWaits = false;  // the tutorial is still showing its free hints
  bool m_VideoReady = true;  // the last poll's answer
  bool m_WatchRests = false;  // tapped: off until the next poll
};

}  // namespace pim
