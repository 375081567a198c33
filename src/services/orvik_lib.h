// The in-house services manager: the gate that paces interstitials, the remote ad settings, the flag that
// keeps the focus-return interstitial away when the game itself sent the player out, the store page.
//
// For the screens that call in:
//  - Result panel, when the player leaves a won level: ShowInterstitialAfterWin(sessionWinCount,
//    showDailyGift). It runs both decisions of the pacing (forced first interstitial from day 2, paced ones,
//    the daily gift instead of an ad on day 1 from the third win); showDailyGift opens the daily gift popup,
//    and without one a waiting gift is left waiting.
//  - Rate popup: OpenStoreRating() (it sets isWaitingAds itself).
//  - Anything that sends the player out of the game on purpose: isWaitingAds = true first.
#pragma once

#include <functional>
#include <string>

#include "infra/event_manager.h"
#include "infra/singleton.h"
#include "services/ads_config.h"

namespace pim {

// OrvikLib: the interstitial ads' pacing and the store rating (the name is the in-house library's).
class OrvikLib : public Singleton<OrvikLib> {
 public:
  // Wired by the scene layout: the game's store page on the desktop and the web (https).
  std::string m_StoreLink;

  // isWaitingAds = false, the gap clock starts now, "UpdateAdsConfig" is subscribed, the social SDK starts.
  void Start() override;

  // Reads the five remote values; one not an integer or out of its range is refused with a line and the
  // previous value stays. Ends with the "AdConfig Time: ..." line.
  void UpdateAdsConfig();
  bool IsPassedTimeToShowInterstitial() const;
  // The gate: true when an interstitial was shown (the clock then moves to now).
  bool ShowInterstitial(bool force = false);
  void ShowInterstitialAfterWin(int sessionWinCount, const std::function<void()>& showDailyGift);
  // The store's page of this game: the market link on Android, m_StoreLink elsewhere. False when no page
  // opened (none configured, not an https page, or the platform refused it).
  bool OpenStoreRating();
  const AdsConfig& GetAdsConfig() const { return m_AdsConfig; }

  bool isWaitingAds = false;
  float m_LastTimeShowInterstitial = 0;

 private:
  static int DayCount();

  AdsConfig m_AdsConfig;
  Subscription m_ConfigListener;
};

}  // namespace pim
