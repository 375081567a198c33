// The game's analytics events, one operation each; all go through RemoteServices, which must be in the
// scene (a missing one is logged as the setup fault it is, and the event dropped).
#pragma once

#include <string_view>
#include <vector>

#include "platform/services/analytics_service.h"
#include "services/rewarded_ads_placement.h"

namespace pim {

class AnalyticsManager {
 public:
  // The one-parameter form, with an empty parameter name and the value 0.
  static void LogEvent(std::string_view eventName);
  static void LogEvent(std::string_view eventName, const std::vector<AnalyticsParam>& paramss);
  static void LogEvent(std::string_view eventName, std::string_view eventParamete, double eventValue);

  // "Play_Pack_<pack>_Level_<level>" for levels 0 to 19 of a classic pack; nothing from level 20 on.
  static void LogEventPlayLevel(int pack, int level);
  // "Win_Level" with "Pack" and "Level".
  static void LogEventWinLevel(int pack, int level);
  // "WatchRewardedAd" with "Placement".
  static void LogEventWatchRewardedAds(RewardedAdsPlacement placement);
  // "ShowInterstitial" / "ShowReward" with "Status": "fill" or "no_fill".
  static void LogEventShowInterstitial(std::string_view fill_status);
  static void LogEventShowReward(std::string_view fill_status);
};

}  // namespace pim
