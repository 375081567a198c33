// The one entry point to the remote configuration and analytics services: fetches the remote ad settings
// once per launch and announces them with "UpdateAdsConfig"; carries every analytics event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "infra/singleton.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config.h"
#include "services/analytics_client.h"
#include "services/remote_config_client.h"

namespace pim {

class RemoteServices : public Singleton<RemoteServices> {
 public:
  static constexpr const char* key_ads_min_time_config = "ads_min_time_config";
  static constexpr const char* key_ads_min_level_config = "ads_min_level_config";

  // Wired by the scene layout; either may be null (that service is then unavailable).
  RemoteConfigService* m_RemoteConfig = nullptr;
  AnalyticsService* m_Analytics = nullptr;

  // Keeps its object across scene loads; a copy in a later scene removes itself, so the check and the
  // fetch happen once per launch. Needs an object of its own for that reason.
  void Awake() override;
  // Registers the defaults, checks the service, then fetches once.
  void Start() override;
  // Lets the analytics service upload; with nothing waiting this is a few comparisons.
  void Update() override;

  void SetupDefaultConfigs();
  void FetchData(std::function<void()> successCallback);
  ConfigValue GetConfigValue(const std::string& key) const;

  // All of these swallow service failures and log them.
  void LogAnalyticsEvent(std::string_view eventName, std::string_view eventParamete, double eventValue);
  void LogAnalyticsEvent(std::string_view eventName, std::string_view eventParamete, std::int64_t eventValue);
  void LogAnalyticsEvent(std::string_view eventName, const std::vector<AnalyticsParam>& paramss);
  void SetUserProperty(std::string_view propertyName, std::string_view property);

  bool isReady = false;
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableInvalid;

 private:
  void OnDependencies(DependencyStatus status);
  void OnFetchSuccess();

  // Made on first use, after the layout has wired the services.
  RemoteConfigClient& remoteConfig() const;
  AnalyticsClient& analytics();

  mutable std::unique_ptr<RemoteConfigClient> m_RemoteConfigClient;
  std::unique_ptr<AnalyticsClient> m_AnalyticsClient;
  bool m_Duplicate = false;
};

}  // namespace pim
