// The gift between a won level and its result: watch a video to open it for 50 to 100 coins, or decline.
#pragma once

#include <array>
#include <cstdint>

#include "platform/flow/coroutine.h"
#include "screens/ui_panel.h"

namespace pim {

class GameObject;
class Label;
class RectTransform;
class SkeletonAnimation;
class UIPopup;

class UIMysteryBox : public UIPanel {
 public:
  static constexpr const char* kFirstTimeKey = "key_mystery_first_time";
  static constexpr int kFirstPrize = 100;
  static constexpr int kCoins = 10;
  static constexpr float kOpenSeconds = 1;
  static constexpr float kCloseAfterCoinsSeconds = 2;

  SkeletonAnimation* m_AnimBox = nullptr;
  GameObject* m_ButtonOpen = nullptr;
  GameObject* m_ButtonLoseIt = nullptr;
  Label* m_TextLoseIt = nullptr;
  RectTransform* m_GoldBar = nullptr;
  std::array<int, 6> rewards{50, 60, 70, 80, 90, 100};
  // Its closing goes through LoseIt: the back key declines as the button does, and only while declining is offered.
  UIPopup* m_Popup = nullptr;

  enum class Phase { Idle, WaitingForVideo, Opening, Closed };

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Open();
  // Once per showing: closes the box and opens the result panel.
  void LoseIt();
  void OnAdWatched();

  Phase phase() const { return m_Phase; }
  // The prize of this opening: 100 the first time ever, then 50 to 100.
  int ChoosePrize();
  // Chooses the prize and stores it with the first-time mark; the coins paid (none when the store refused).
  int GrantPrize();

 private:
  Coroutine CoAppear();
  Coroutine CoRewardAndClose(std::uint32_t showing);

  Phase m_Phase = Phase::Closed;
  std::uint32_t m_Showing = 0;   // which showing a video's reward belongs to
  int m_Prize = 0;               // stored when the video was watched, not yet shown flying
};

}  // namespace pim
