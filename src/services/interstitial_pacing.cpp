// The gap and the after-win decisions.
#include "services/interstitial_pacing.h"

namespace pim {

float InterstitialGap(const AdsConfig& config, int dayCount) {
  return dayCount == 0 ? static_cast<float>(config.minTimeToShowAdsDay1) : config.minTimeToShowAds;
}

AfterWinPlan PlanAfterWin(int dayCount, int sessionWinCount, bool showFirstInterOnDay2, bool giftWaiting) {
  using Step = AfterWinPlan::Step;
  AfterWinPlan plan;
  if (dayCount > 1) {
    plan.first = showFirstInterOnDay2 && sessionWinCount == 1 ? Step::Forced : Step::Paced;
  } else {
    plan.first = sessionWinCount >= 3 && giftWaiting ? Step::DailyGift : Step::Paced;
  }
  if (sessionWinCount >= 4) {
    const bool stillWaiting = giftWaiting && plan.first != Step::DailyGift;
    plan.second = stillWaiting ? Step::DailyGift : Step::Paced;
  }
  return plan;
}

}  // namespace pim
