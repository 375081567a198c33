// The compiled-in deployment settings.
#include "services/deployment.h"

#include "deployment_defaults.h"

namespace pim {

// Copies the PIM_DEPLOY_ macros, fixed when the program is built, into a new Deployment on each
// call, so a caller can change its copy without affecting what later calls return.
Deployment Deployment::Compiled() {
  Deployment d;
  d.remoteConfigUrl = PIM_DEPLOY_REMOTE_CONFIG_URL;
  d.analyticsUrl = PIM_DEPLOY_ANALYTICS_URL;
  d.analyticsKey = PIM_DEPLOY_ANALYTICS_KEY;
  d.adAppId = PIM_DEPLOY_AD_APP_ID;
  d.bannerUnitId = PIM_DEPLOY_AD_BANNER_UNIT;
  d.interstitialUnitId = PIM_DEPLOY_AD_INTERSTITIAL_UNIT;
  d.rewardedUnitId = PIM_DEPLOY_AD_REWARDED_UNIT;
  d.testDeviceId = PIM_DEPLOY_AD_TEST_DEVICE;
  d.storeLink = PIM_DEPLOY_STORE_LINK;
  return d;
}

}  // namespace pim
