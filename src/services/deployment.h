// Where this deployment's outside services are: compiled in from CMake cache variables, each overridable
// on the command line. An empty address means the service is not used.
#pragma once

#include <string>

namespace pim {

struct Deployment {
  std::string remoteConfigUrl;  // GET, answers one JSON object of remote values
  std::string analyticsUrl;     // POST, takes batches of events
  std::string analyticsKey;     // the collector's project key, sent with every batch (never logged)
  std::string adAppId;
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string testDeviceId;     // added to every ad request
  std::string storeLink;        // the game's store page for desktop and web (https)

  // The values this build was configured with.
  static Deployment Compiled();
};

}  // namespace pim
