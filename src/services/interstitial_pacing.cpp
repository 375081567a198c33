// The gap, the after-win decisions and the remote values.
#include "services/interstitial_pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/decimal.h"
#include "platform/base/log.h"

namespace pim {
namespace {

// Turns remote values and the player's counters into pacing decisions, keeping no state of its
// own. A remote value passes three checks, that it is defined, that it is an integer and that it
// is in range, before a setter supplied by the caller writes the field, so a refused value leaves
// that field untouched. The gap and the after-win plan are computed from their arguments alone;
// showing anything is left to the caller.
bool ReadsBackAs(const std::string& text, float value) {
  const std::optional<double> back = ParseDecimal(text);
  return back && static_cast<float>(*back) == value;
}

void ReadRemote(const std::function<ConfigValue(const std::string&)>& lookup, const char* key, RemoteRange range,
                const std::function<void(std::int64_t)>& store, const std::string& current) {
  const ConfigValue value = lookup(key);
  if (value.kind == ConfigValue::Kind::None) return;  // nobody defined it: keep what we have
  const auto number = value.AsInt64();
  if (!number) {
    Log::Info(std::string("Remote value ") + key + " ignored: " + value.text + " is not an integer; keeping " + current);
    return;
  }
  // Both ends are accepted: for a gap, 0 and 86400 pass, while -1 and 86401 are refused.
  if (*number < range.min || *number > range.max) {
    Log::Info(std::string("Remote value ") + key + " ignored: " + std::to_string(*number) + " is outside " +
              std::to_string(range.min) + " to " + std::to_string(range.max) + "; keeping " + current);
    return;
  }
  store(*number);
}

}  // namespace

// The fewest digits that read back as the same float, plain or with an exponent, whichever is shorter
// (plain when even), in the C locale whatever the player's. (The web build's C++ library has no
// floating-point to_chars.)
std::string ShortestDecimal(float value) {
  if (!std::isfinite(value)) return std::to_string(value);
  // Nine significant digits are enough to tell any two floats apart, so a finite value is expected
  // to return from inside the loop.
  for (int digits = 1; digits <= 9; ++digits) {
    const std::string scientific = FormatDecimal(value, true, digits - 1);
    if (!ReadsBackAs(scientific, value)) continue;
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    // The exponent shifts the point: 60 is found with one digit and exponent 1, so max(0, 1 - 1 -
    // 1) gives no decimals and "60". 2.5 needs two digits with exponent 0, so one decimal and
    // "2.5".
    const std::string plain = FormatDecimal(value, false, std::max(0, digits - 1 - exponent));
    return plain.size() <= scientific.size() ? plain : scientific;
  }
  return FormatDecimal(value, true, 8);
}

void ReadRemoteAdsConfig(AdsConfig& c, const std::function<ConfigValue(const std::string& key)>& lookup) {
  // The range ends at 86400, well under 2^24, so the cast to float is exact.
  ReadRemote(lookup, "ads_min_time_config", kGapRange, [&](std::int64_t v) { c.minTimeToShowAds = static_cast<float>(v); },
             ShortestDecimal(c.minTimeToShowAds));
  ReadRemote(lookup, "ads_min_level_config", kLevelRange,
             [&](std::int64_t v) { c.minLevelToShowAds = static_cast<float>(v); }, ShortestDecimal(c.minLevelToShowAds));
  ReadRemote(lookup, "ads_avoid_4_in_a_row", kSwitchRange, [&](std::int64_t v) { c.avoid4InARow = v; },
             std::to_string(c.avoid4InARow));
  ReadRemote(lookup, "ads_min_time_config_day1", kGapRange, [&](std::int64_t v) { c.minTimeToShowAdsDay1 = v; },
             std::to_string(c.minTimeToShowAdsDay1));
  ReadRemote(lookup, "ads_show_first_inter_day2", kSwitchRange, [&](std::int64_t v) { c.showFirstInterOnDay2 = v; },
             std::to_string(c.showFirstInterOnDay2));
}

float InterstitialGap(const AdsConfig& config, int dayCount) {
  return dayCount <= 1 ? static_cast<float>(config.minTimeToShowAdsDay1) : config.minTimeToShowAds;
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
    // One win must not offer the same gift twice. With a gift waiting at the fourth win, day 1
    // plans DailyGift then Paced, while day 2 plans Paced then DailyGift.
    const bool stillWaiting = giftWaiting && plan.first != Step::DailyGift;
    plan.second = stillWaiting ? Step::DailyGift : Step::Paced;
  }
  return plan;
}

}  // namespace pim
