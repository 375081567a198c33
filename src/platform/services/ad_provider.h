// The advertising SDK as the game sees it: a banner, interstitials and the shared rewarded video, each with
// load, show, hide or destroy and the SDK's event handlers. One adapter per SDK implements it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pim {

struct AdRequest {
  std::vector<std::string> testDevices;  // device ids that must get test ads only
};

enum class AdPosition { Bottom, Top };

// Handlers run on the main thread (an adapter whose SDK calls back elsewhere posts them to the dispatcher).
// A handler may destroy the ad that called it; nothing of a destroyed ad runs afterwards.
using AdHandler = std::function<void()>;
using AdFailureHandler = std::function<void(const std::string& message)>;

class BannerView {
 public:
  struct Handlers {
    AdHandler loaded, opening, closed, leavingApplication;
    AdFailureHandler failedToLoad;
  };
  Handlers on;

  // Destroying the object destroys the banner.
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Full screen width; the height this screen gives a banner.
  virtual int HeightInPixels() const = 0;
};

class InterstitialAd {
 public:
  struct Handlers {
    AdHandler loaded, opening, closed, leavingApplication;
    AdFailureHandler failedToLoad;
  };
  Handlers on;

  // Destroying the object destroys the ad; one on screen is taken off without a closed event.
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class RewardedVideo {
 public:
  struct Handlers {
    AdHandler loaded, opening, started, rewarded, closed, leftApplication;
    AdFailureHandler failedToLoad;
  };
  Handlers on;

  virtual ~RewardedVideo() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual const char* name() const = 0;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  // The SDK's one rewarded-video object, owned by the provider.
  virtual RewardedVideo& SharedRewardedVideo() = 0;
};

}  // namespace pim
