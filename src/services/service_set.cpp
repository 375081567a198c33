// Choosing and making the services of a run; each unavailable one is said once.
#include "services/service_set.h"

#include <filesystem>

#include "platform/base/log.h"
#include "platform/services/service_backends.h"
#include "platform/services/test_ad_provider.h"
#include "platform/services/uploading_analytics.h"

namespace pim {

// Makes the services one run needs from its options. The HTTP client exists when a remote config
// address is set or the analytics address is usable, and both services share it. Analytics gets
// either a queue with an uploader or the debug log, so it is made on both paths, whereas ads stay
// null outside test mode.
ServiceSet::ServiceSet(ServiceOptions options) : m_Options(std::move(options)) {
  const Deployment& d = m_Options.deployment;
  const bool analyticsUsable = IsHttpUrl(d.analyticsUrl);
  if (!d.remoteConfigUrl.empty() || analyticsUsable) m_Http = MakeHttpClient();

  m_RemoteConfig = std::make_unique<RemoteConfigService>(m_Http.get(), d.remoteConfigUrl);

  if (analyticsUsable) {
    // A dataDir of "save" puts the queue in "save/analytics.db".
    const std::string path = m_Options.dataDir.empty()
                                 ? kInMemoryQueue
                                 : (std::filesystem::path(m_Options.dataDir) / kQueueFile).string();
    m_Queue = OpenEventQueue(path, kQueueCapacity);
    UploadingAnalytics::Options upload;
    upload.endpoint = d.analyticsUrl;
    upload.apiKey = d.analyticsKey;
    // Dereferencing m_Http relies on analyticsUsable having been one of the conditions for making
    // it above.
    m_Analytics = std::make_unique<UploadingAnalytics>(*m_Queue, *m_Http, upload);
  } else {
    if (!d.analyticsUrl.empty()) Log::Error("Analytics address " + d.analyticsUrl + " is not an http(s) address");
    Log::Info("Analytics: no collector set; events go to the debug log only");
    m_Analytics = std::make_unique<DebugLogAnalytics>();
  }

  if (m_Options.ads == AdsMode::Test) {
    TestAdProvider::Options test;
    test.failureRate = m_Options.testAdFailureRate;
    m_Ads = std::make_unique<TestAdProvider>(test);
  }
}

ServiceSet::~ServiceSet() {
  // The uploader was built on the queue and the HTTP client, and the config service was given the
  // raw HTTP pointer, so these users go before what they use.
  m_Ads.reset();
  m_Analytics.reset();
  m_RemoteConfig.reset();
  m_Queue.reset();
  m_Http.reset();
}

AdUnits ServiceSet::adUnits() const {
  const Deployment& d = m_Options.deployment;
  return {d.adAppId, d.bannerUnitId, d.interstitialUnitId, d.rewardedUnitId, d.testDeviceId};
}

}  // namespace pim
