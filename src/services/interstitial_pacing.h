// The pacing rules of gated interstitials as plain functions: the gap, whether it has passed, what to
// do when the player leaves a won level, and which remote values are sane.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/remote_config.h"
#include "services/ads_config.h"

namespace pim {

// The day-1 gap on the player's first day (the day counter reads 1 then, 0 before it was first counted),
// the normal gap from the second day on.
float InterstitialGap(const AdsConfig& config, int dayCount);
// Strictly more than the gap since the last gated interstitial.
inline bool GapPassed(float now, float lastShown, float gap) { return now > lastShown + gap; }

// What leaving a won level asks for, in order: W = levels won since the game started, D = the day counter.
struct AfterWinPlan {
  enum class Step { None, Paced, Forced, DailyGift };
  Step first = Step::None;
  Step second = Step::None;
  bool operator==(const AfterWinPlan&) const = default;
};
AfterWinPlan PlanAfterWin(int dayCount, int sessionWinCount, bool showFirstInterOnDay2, bool giftWaiting);

// The sane range of each remote ad value; a value outside it is refused and the previous one kept.
struct RemoteRange {
  std::int64_t min, max;
};
inline constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
inline constexpr RemoteRange kGapRange{0, kSecondsPerDay};
inline constexpr RemoteRange kLevelRange{0, 1440};
inline constexpr RemoteRange kSwitchRange{0, 1};

// Shortest decimal form of a float: 60 as "60", 2.5 as "2.5".
std::string ShortestDecimal(float value);

// Reads the five remote ad values into config through lookup: one that is not an integer or lies outside its
// range is refused with a log line and the previous value stays; a key nobody defined changes nothing.
void ReadRemoteAdsConfig(AdsConfig& config, const std::function<ConfigValue(const std::string& key)>& lookup);

}  // namespace pim
