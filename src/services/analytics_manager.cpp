// Event names and parameters of the game's analytics.
#include "services/analytics_manager.h"

#include <string>

#include "platform/base/log.h"
#include "services/remote_services.h"

namespace pim {
namespace {

// Builds the game's event names and parameters and passes them to RemoteServices. The specific
// events end in the LogEvent overloads, which look the instance up through Front on each call, so
// nothing is cached and an event sent while it is absent is dropped, not queued.
RemoteServices* Front(std::string_view eventName) {
  RemoteServices* front = RemoteServices::Instance();
  if (!front) Log::Error("No RemoteServices in the scene: analytics event " + std::string(eventName) + " dropped");
  return front;
}

}  // namespace

void AnalyticsManager::LogEvent(std::string_view eventName) {
  if (RemoteServices* f = Front(eventName)) f->LogAnalyticsEvent(eventName, "", std::int64_t{0});
}

void AnalyticsManager::LogEvent(std::string_view eventName, const std::vector<AnalyticsParam>& paramss) {
  if (RemoteServices* f = Front(eventName)) f->LogAnalyticsEvent(eventName, paramss);
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view eventParamete, double eventValue) {
  if (RemoteServices* f = Front(eventName)) f->LogAnalyticsEvent(eventName, eventParamete, eventValue);
}

void AnalyticsManager::LogEventPlayLevel(int pack, int level) {
  // Pack and level are part of the event name, so this limit also bounds the distinct names: pack
  // 2 level 19 sends Play_Pack_2_Level_19, level 20 sends nothing.
  if (level >= 20) return;
  LogEvent("Play_Pack_" + std::to_string(pack) + "_Level_" + std::to_string(level));
}

void AnalyticsManager::LogEventWinLevel(int pack, int level) {
  // Here the numbers travel as parameters, so one name serves every level and no limit is needed.
  LogEvent("Win_Level", {{"Pack", std::int64_t{pack}}, {"Level", std::int64_t{level}}});
}

void AnalyticsManager::LogEventWatchRewardedAds(RewardedAdsPlacement placement) {
  LogEvent("WatchRewardedAd", {{"Placement", std::string(ToString(placement))}});
}

void AnalyticsManager::LogEventShowInterstitial(std::string_view fill_status) {
  LogEvent("ShowInterstitial", {{"Status", std::string(fill_status)}});
}

void AnalyticsManager::LogEventShowReward(std::string_view fill_status) {
  LogEvent("ShowReward", {{"Status", std::string(fill_status)}});
}

}  // namespace pim
