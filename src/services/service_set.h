// The outside services of one run, made from the deployment settings and the command line: the HTTP
// client, remote configuration, analytics (durable queue and uploader, or the debug log) and ads.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ad_provider.h"
#include "platform/services/analytics_service.h"
#include "platform/services/http_client.h"
#include "platform/services/remote_config.h"
#include "services/ads_manager.h"
#include "services/deployment.h"

namespace pim {

class EventQueue;

enum class AdsMode { None, Test };

struct ServiceOptions {
  Deployment deployment = Deployment::Compiled();
  AdsMode ads = AdsMode::None;
  // Where the analytics queue file lives; empty keeps the queue in memory (headless runs).
  std::string dataDir;
  double testAdFailureRate = 0.15;  // now and then a test ad fails to load, so the retries can be seen
};

class ServiceSet {
 public:
  static constexpr const char* kQueueFile = "analytics.db";
  static constexpr int kQueueCapacity = 10000;

  explicit ServiceSet(ServiceOptions options);
  ~ServiceSet();
  ServiceSet(const ServiceSet&) = delete;
  ServiceSet& operator=(const ServiceSet&) = delete;

  RemoteConfigService* remoteConfig() { return m_RemoteConfig.get(); }
  AnalyticsService* analytics() { return m_Analytics.get(); }
  AdProvider* ads() { return m_Ads.get(); }
  const Deployment& deployment() const { return m_Options.deployment; }
  AdsMode adsMode() const { return m_Options.ads; }
  AdUnits adUnits() const;

 private:
  ServiceOptions m_Options;
  // Declared in the order they depend on each other, so they close in the reverse one.
  std::unique_ptr<HttpClient> m_Http;
  std::unique_ptr<EventQueue> m_Queue;
  std::unique_ptr<RemoteConfigService> m_RemoteConfig;
  std::unique_ptr<AnalyticsService> m_Analytics;
  std::unique_ptr<AdProvider> m_Ads;
};

}  // namespace pim
