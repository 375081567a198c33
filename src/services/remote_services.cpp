// Start-up check, the one fetch and its announcement; analytics forwarding.
#include "services/remote_services.h"

#include <map>

#include "infra/event_manager.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"

namespace pim {

// Connects the remote services to the game through one object that outlives scene changes. Start
// registers defaults, checks dependencies and, if they are available, fetches; a successful fetch
// fires the ads config event, whose listeners read the values back through GetConfigValue.
// Analytics calls go to a second client, while Update polls the analytics service. Both clients
// are created on first use, so the service pointers must be wired before that.
void RemoteServices::Awake() {
  RemoteServices* first = Instance();
  if (first && first != this) {
    m_Duplicate = true;
    gameObject().scene().Destroy(&gameObject());
    return;
  }
  gameObject().scene().DontDestroyOnLoad(&gameObject());
}

RemoteConfigClient& RemoteServices::remoteConfig() const {
  // The client takes the pointer as it is at the first call; rewiring m_RemoteConfig afterwards
  // would not reach it.
  if (!m_RemoteConfigClient) m_RemoteConfigClient = std::make_unique<RemoteConfigClient>(m_RemoteConfig);
  return *m_RemoteConfigClient;
}

AnalyticsClient& RemoteServices::analytics() {
  if (!m_AnalyticsClient) m_AnalyticsClient = std::make_unique<AnalyticsClient>(m_Analytics);
  return *m_AnalyticsClient;
}

void RemoteServices::Start() {
  // Awake has already asked for the duplicate's removal; without this check, a Start that still
  // ran would check and fetch a second time.
  if (m_Duplicate) return;
  SetupDefaultConfigs();
  if (!m_RemoteConfig) {
    // A service that was not wired takes the same path as a failed check, so isReady and
    // dependencyStatus are set in one place.
    OnDependencies(DependencyStatus::UnavailableMissing);
    return;
  }
  // The answer may come after this object is destroyed; the weak reference then yields null and
  // the answer is dropped.
  Weak<RemoteServices> self = this;
  m_RemoteConfig->CheckDependencies([self](DependencyStatus status) {
    if (RemoteServices* s = self.Get()) s->OnDependencies(status);
  });
}

void RemoteServices::OnDependencies(DependencyStatus status) {
  dependencyStatus = status;
  if (status != DependencyStatus::Available) {
    Log::Error(std::string("Could not resolve all remote service dependencies: ") + ToString(status));
    isReady = false;
    return;
  }
  isReady = true;
  Weak<RemoteServices> self = this;
  FetchData([self] {
    if (RemoteServices* s = self.Get()) s->OnFetchSuccess();
  });
}

void RemoteServices::OnFetchSuccess() {
  Log::Info("Remote Config Callback");
  EventManager::TriggerEvent(events::kUpdateAdsConfig);
}

void RemoteServices::Update() {
  if (!m_Analytics) return;
  m_Analytics->Poll(Time::timeAsDouble());
  // NextPoll is read after Poll, so the requested frame follows from the state this poll left
  // behind.
  FrameDemand::At(m_Analytics->NextPoll());
}

void RemoteServices::SetupDefaultConfigs() {
  // The other keys that ReadRemoteAdsConfig looks up get no default here; while they stay
  // undefined, their fields keep the values they had.
  const std::map<std::string, std::int64_t> defaults = {{key_ads_min_time_config, 30}, {key_ads_min_level_config, 3}};
  remoteConfig().SetupDefaultConfigs(&defaults);
}

void RemoteServices::FetchData(std::function<void()> successCallback) { remoteConfig().FetchData(std::move(successCallback)); }

ConfigValue RemoteServices::GetConfigValue(const std::string& key) const {
  return remoteConfig().GetValues(key);
}

void RemoteServices::LogAnalyticsEvent(std::string_view eventName, std::string_view eventParamete, double eventValue) {
  analytics().LogEvent(eventName, eventParamete, eventValue);
}

void RemoteServices::LogAnalyticsEvent(std::string_view eventName, std::string_view eventParamete,
                                       std::int64_t eventValue) {
  analytics().LogEvent(eventName, eventParamete, eventValue);
}

void RemoteServices::LogAnalyticsEvent(std::string_view eventName, const std::vector<AnalyticsParam>& paramss) {
  analytics().LogEvent(eventName, paramss);
}

void RemoteServices::SetUserProperty(std::string_view propertyName, std::string_view property) {
  analytics().SetUserProperty(propertyName, property);
}

}  // namespace pim
