// An ad provider that behaves like an SDK's test ad units: loads take a moment and can fail, the banner is a
// real strip at the bottom, and the full-screen ads are clearly marked "Test ad" panels drawn on top.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <memory>

#include "platform/base/random.h"
#include "platform/core/object.h"
#include "platform/services/ad_provider.h"

namespace pim {

class TestAdOverlay;

class TestAdProvider : public AdProvider {
 public:
  struct Options {
    double loadDelay = 1.0;       // seconds from LoadAd to loaded or failed
    double failureRate = 0.0;     // share of loads that fail, drawn from the seeded generator
    std::uint64_t seed = 1;
    double closeAfter = 2.0;      // the interstitial's close button appears after this long
    double rewardedLength = 5.0;  // seconds of video to watch for the reward
    double returnAfter = 1.0;     // a clicked banner brings the player back after this long
  };

  TestAdProvider();
  explicit TestAdProvider(Options options);
  ~TestAdProvider() override;
  TestAdProvider(const TestAdProvider&) = delete;
  TestAdProvider& operator=(const TestAdProvider&) = delete;

  const char* name() const override { return "test"; }
  void Initialize(const std::string& appId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardedVideo& SharedRewardedVideo() override;

  // The overlay calls this every frame with the engine clock.
  void Tick(double now);
  // When Tick next has something to do, on the engine clock: a load ending, a clicked banner's return, or
  // at once while a full-screen ad counts down; infinity for nothing.
  double NextDue() const;

  // What is on screen.
  bool BannerVisible() const { return m_VisibleBanner != 0; }
  bool InterstitialShowing() const { return m_ShowingInterstitial != 0; }
  bool RewardedShowing() const;
  // The overlay of the running engine, made on first use; null without an engine.
  TestAdOverlay* overlay();
  const Options& options() const { return m_Options; }

  // The overlay's buttons.
  void OnBannerClicked();
  void OnCloseInterstitial();
  void OnCloseRewarded();

  // Banner height for a screen: 50 density-independent points, a phone's point being 1/411 of its shorter
  // side, so a phone turned sideways keeps the banner it had.
  static int BannerHeightFor(int screenWidth, int screenHeight);

  enum class Kind { Banner, Interstitial, Rewarded };
  enum class Phase { Idle, Loading, Loaded, Showing };
  struct Slot {
    Kind kind = Kind::Banner;
    Phase phase = Phase::Idle;
    double due = 0;  // Loading: when the load ends; Showing: when the ad went up
    bool earned = false;
    double returnAt = -1;  // a clicked banner: when the player comes back
    BannerView* banner = nullptr;
    InterstitialAd* interstitial = nullptr;
    RewardedVideo* rewarded = nullptr;
  };
  // Ad objects reach their state through these.
  Slot* Find(int id);
  int AddSlot(Slot slot);
  void RemoveSlot(int id);
  void StartLoad(int id);
  void Show(int id);
  void SetBannerVisible(int id, bool visible);

 private:
  void Step(int id, double now);
  // Copies the handler before calling it: the handler may destroy the ad.
  template <class Pick>
  void FireHandler(int id, Pick pick) {
    Slot* slot = Find(id);
    if (!slot) return;
    AdHandler handler = pick(*slot);
    if (handler) handler();
  }
  void FireFailure(int id, const std::string& message);
  void RefreshOverlay();
  static void PostFocus(bool focused);

  Options m_Options;
  Rng m_Rng;
  std::map<int, Slot> m_Slots;
  int m_NextId = 1;
  int m_RewardedId = 0;
  std::unique_ptr<RewardedVideo> m_Rewarded;
  int m_VisibleBanner = 0;
  int m_ShowingInterstitial = 0;
  double m_Now = 0;
  Weak<TestAdOverlay> m_Overlay;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // ad objects may outlive the provider
};

}  // namespace pim
