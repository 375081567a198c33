// The test ads on screen: a canvas above the game with the banner strip and the two full-screen panels.
#pragma once

#include "platform/core/component.h"

namespace pim {

class Button;
class GameObject;
class Label;
class RectTransform;
class Scene;
class TestAdProvider;
class UIImage;

class TestAdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 30000;  // above every game canvas

  // Builds the overlay as a root object that survives scene loads.
  static TestAdOverlay* Build(Scene& scene, TestAdProvider& provider);

  void Update() override;

  void SetBanner(bool visible, int heightPixels);
  void SetInterstitial(bool visible);
  // Seconds until the close button shows; 0 or less shows it.
  void SetInterstitialCountdown(int secondsLeft);
  void SetRewarded(bool visible);
  void SetRewardedProgress(float watched, int secondsLeft, bool earned);

  void Detach() { m_Provider = nullptr; }

  Button* bannerButton = nullptr;
  Button* interstitialClose = nullptr;
  Button* rewardedClose = nullptr;
  GameObject* banner = nullptr;
  GameObject* interstitial = nullptr;
  GameObject* rewarded = nullptr;

 private:
  TestAdProvider* m_Provider = nullptr;
  RectTransform* m_BannerRect = nullptr;
  Label* m_BannerLabel = nullptr;
  Label* m_InterstitialHint = nullptr;
  Label* m_RewardedCountdown = nullptr;
  Label* m_RewardedHint = nullptr;
  UIImage* m_RewardedBar = nullptr;
  int m_BannerPixels = 0;
  int m_ScreenWidth = 0, m_ScreenHeight = 0;
  int m_InterstitialShown = -1, m_RewardedShown = -1;
  bool m_EarnedShown = false;
};

}  // namespace pim
