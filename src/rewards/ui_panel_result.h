// The panel after a win: a cheer word, the pack's percentage counting up, a review prompt, a video for 50
// coins, and Next, which moves on and decides between an interstitial and the daily gift.
#pragma once

#include <array>
#include <string>

#include "platform/flow/coroutine.h"
#include "platform/text/local_text.h"
#include "rewards/watch_caption.h"
#include "screens/ui_panel.h"

namespace pim {

class Button;
class GameObject;
class Label;
class RectTransform;

class UIPanelResult : public UIPanel {
 public:
  static constexpr int kLevelsPerPack = 80;
  static constexpr int kLastLevelBeforeComplete = 78;  // Next after a level above this completes the pack
  static constexpr float kCountStep = 0.1f;
  static constexpr float kCountSeconds = 0.03f;
  static constexpr float kWatchPopSeconds = 0.5f;
  static constexpr int kRewardCoins = 10;   // flown per video
  static constexpr int kRewardAmount = 50;  // paid per video
  static constexpr float kFxSeconds = 1;
  // How often a button without a video asks again: it is what the player looks at after closing one early.
  static constexpr double kPollSeconds = 1;

  Label* m_CheerText = nullptr;
  Label* m_PercentageText = nullptr;
  // The keys of the cheer words, one drawn at random for each showing.
  std::array<const char*, 5> m_CheerString{"result.cheer.1", "result.cheer.2", "result.cheer.3", "result.cheer.4", "result.cheer.5"};
  GameObject* m_ButtonWatch = nullptr;
  Button* m_WatchButton = nullptr;
  WatchCaption m_WatchCaption;  // one video a result: its offer, then what it paid; the layout sets its label
  RectTransform* m_GoldBar = nullptr;
  RectTransform* m_WatchTransform = nullptr;
  GameObject* m_FxReward = nullptr;

  int sessionWinCount = 0;
  bool askedReview = false;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Refresh() override;
  // From the star burst, when the appear animation gets there.
  void RunText();
  void OnNext();
  void OnWatch();
  void OnAdWatched();

  void Reward();
  bool GoodToAskForReview() const;
  void ShowReview();
  void ShowButtonWatch();

  // The pack's completion as the panel writes it: one decimal and the percent sign, the language's way
  // ("1.3%", "1,3 %", "%1,3").
  static std::string FormatPercentage(float percent);
  static float PercentageOf(int levels) { return static_cast<float>(levels) * 100.0f / kLevelsPerPack; }

 private:
  Coroutine coRunText(float op, float np);
  void AfterCount();

  bool m_NextPressed = false;   // one Next per result, however fast the taps
  bool m_VideoPending = false;  // a watch tap waits for its video to come and go
  bool m_VideoReady = true;     // the last poll's answer
  double m_NextPoll = 0;
  bool m_Rewarded = false;
};

}  // namespace pim
