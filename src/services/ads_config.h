// The interstitial settings record, refreshed from the remote values.
#pragma once

#include <cstdint>

namespace pim {

struct AdsConfig {
  float minTimeToShowAds = 60;              // seconds between two gated interstitials
  float minLevelToShowAds = 3;              // received and logged; no rule reads it
  std::int64_t avoid4InARow = 0;            // received and logged; no rule reads it
  std::int64_t minTimeToShowAdsDay1 = 120;  // the gap on the player's first day
  std::int64_t showFirstInterOnDay2 = 1;    // 1: from day 2 on, a run's first won level shows one at once
};

}  // namespace pim
