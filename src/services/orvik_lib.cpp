// Pacing, remote ad settings and the store page.
#include "services/orvik_lib.h"

#include "platform/base/log.h"
#include "platform/flow/time.h"
#include "platform/io/application.h"
#include "platform/services/social_sdk.h"
#include "progress/player_profile.h"
#include "services/ads_manager.h"
#include "services/interstitial_pacing.h"
#include "services/remote_services.h"

namespace pim {

// Holds the time of the last interstitial and lets a paced request through when the gap since then
// has passed. The settings behind that gap are refilled each time the ads config event arrives.
// Leaving a won level is turned into a plan of up to two steps, and its ad steps go through the
// same ShowInterstitial gate, so they share one clock. The store page shares no timing with this;
// it raises isWaitingAds for the trip out of the game.
void OrvikLib::Start() {
  isWaitingAds = false;
  m_LastTimeShowInterstitial = Time::time();
  m_ConfigListener = EventManager::Listen(events::kUpdateAdsConfig, this, [this] { UpdateAdsConfig(); });
  SocialSdk::Init();
}

void OrvikLib::UpdateAdsConfig() {
  // With no RemoteServices in the scene the settings stay as they are, and the line below still
  // reports them.
  if (RemoteServices* front = RemoteServices::Instance())
    ReadRemoteAdsConfig(m_AdsConfig, [front](const std::string& key) { return front->GetConfigValue(key); });
  const AdsConfig& c = m_AdsConfig;
  Log::Info("AdConfig Time: " + ShortestDecimal(c.minTimeToShowAds) + "Level: " + ShortestDecimal(c.minLevelToShowAds) +
            "Avoid: " + std::to_string(c.avoid4InARow) + " Day 1: " + std::to_string(c.minTimeToShowAdsDay1) +
            " First Inter Day2: " + std::to_string(c.showFirstInterOnDay2));
}

int OrvikLib::DayCount() {
  PlayerProfile* profile = PlayerProfile::Instance();
  return profile ? profile->dailyGift().GetDayCount() : 0;
}

bool OrvikLib::IsPassedTimeToShowInterstitial() const {
  return GapPassed(Time::time(), m_LastTimeShowInterstitial, InterstitialGap(m_AdsConfig, DayCount()));
}

bool OrvikLib::ShowInterstitial(bool force) {
  if (force) {
    Log::Info("Ad Force to show");
  } else {
    Log::Info("Show Ad");
    if (!IsPassedTimeToShowInterstitial()) {
      Log::Info("Not enough time between two ad");
      return false;
    }
  }
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->ShowInterstitial(force)) return false;
  // The clock moves after a successful show, forced or paced. A failed one leaves it alone, so the
  // next paced request need not wait out another gap.
  m_LastTimeShowInterstitial = Time::time();
  return true;
}

void OrvikLib::ShowInterstitialAfterWin(int sessionWinCount, const std::function<void()>& showDailyGift) {
  PlayerProfile* profile = PlayerProfile::Instance();
  DailyGift* gift = profile ? &profile->dailyGift() : nullptr;
  // Without a popup to show it in, a waiting gift stays waiting instead of being marked shown.
  const bool giftWaiting = gift && showDailyGift && gift->HasNewGift();
  const AfterWinPlan plan =
      PlanAfterWin(gift ? gift->GetDayCount() : 0, sessionWinCount, m_AdsConfig.showFirstInterOnDay2 == 1, giftWaiting);
  // Order matters: when the first step shows an ad, a Paced second step is measured against the
  // clock that ad has just moved.
  for (AfterWinPlan::Step step : {plan.first, plan.second}) {
    switch (step) {
      case AfterWinPlan::Step::None: break;
      case AfterWinPlan::Step::Paced: ShowInterstitial(false); break;
      case AfterWinPlan::Step::Forced: ShowInterstitial(true); break;
      case AfterWinPlan::Step::DailyGift:
        // The plan contains this step when giftWaiting was true, which already required both gift
        // and showDailyGift, so neither is null here.
        showDailyGift();
        gift->Showed();
        break;
    }
  }
}

bool OrvikLib::OpenStoreRating() {
  const std::string url = Application::platform() == Platform::Android
                              ? "market://details?id=" + std::string(Application::identifier())
                              : m_StoreLink;
  if (url.empty()) {
    Log::Info("No store page configured for this build");
    return false;
  }
  // rfind with position 0 is a prefix test, and it is case-sensitive. Android is exempt because
  // its link uses the market scheme.
  if (Application::platform() != Platform::Android && url.rfind("https://", 0) != 0) {
    Log::Error("Store link " + url + " is not an https page; not opened");
    return false;
  }
  // Raised before the call so that it is already set if focus leaves while the page opens, and
  // taken back when nothing opened, since there is then no return to wait for.
  isWaitingAds = true;
  if (!Application::OpenURL(url)) {
    isWaitingAds = false;
    Log::Error("Could not open the store page " + url);
    return false;
  }
  return true;
}

}  // namespace pim
