// Pacing, remote ad settings and the store page.
#include "services/orvik_lib.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/flow/time.h"
#include "platform/io/application.h"
#include "platform/io/log.h"
#include "platform/services/social_sdk.h"
#include "progress/player_profile.h"
#include "services/ads_manager.h"
#include "services/interstitial_pacing.h"
#include "services/remote_services.h"

namespace pim {

namespace {

std::string Format(float value, std::ios_base::fmtflags style, int decimals) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.setf(style, std::ios_base::floatfield);
  out << std::setprecision(decimals) << value;
  return out.str();
}

bool ReadsBackAs(const std::string& text, float value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  float back = 0;
  return static_cast<bool>(in >> back) && back == value;
}

}  // namespace

// The fewest digits that read back as the same float, plain or with an exponent, whichever is shorter
// (plain when even), in the C locale whatever the player's. (The web build's C++ library has no
// floating-point to_chars.)
std::string ShortestDecimal(float value) {
  if (!std::isfinite(value)) return std::to_string(value);
  for (int digits = 1; digits <= 9; ++digits) {
    const std::string scientific = Format(value, std::ios_base::scientific, digits - 1);
    if (!ReadsBackAs(scientific, value)) continue;
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    const std::string plain = Format(value, std::ios_base::fixed, std::max(0, digits - 1 - exponent));
    return plain.size() <= scientific.size() ? plain : scientific;
  }
  return Format(value, std::ios_base::scientific, 8);
}

void OrvikLib::Start() {
  isWaitingAds = false;
  m_LastTimeShowInterstitial = Time::time();
  Weak<OrvikLib> self = this;
  m_ConfigListener = EventManager::StartListening("UpdateAdsConfig", [self] {
    if (OrvikLib* lib = self.Get()) lib->UpdateAdsConfig();
  });
  SocialSdk::Init();
}

void OrvikLib::OnDestroy() {
  if (m_ConfigListener) EventManager::StopListening("UpdateAdsConfig", m_ConfigListener);
}

void OrvikLib::ReadRemote(const char* key, std::int64_t min, std::int64_t max,
                          const std::function<void(std::int64_t)>& store, const std::string& current) {
  RemoteServices* front = RemoteServices::Instance();
  if (!front) return;
  const ConfigValue value = front->GetConfigValue(key);
  if (value.kind == ConfigValue::Kind::None) return;  // nobody defined it: keep what we have
  const auto number = value.AsInt64();
  if (!number) {
    Log::Info(std::string("Remote value ") + key + " ignored: " + value.text + " is not an integer; keeping " + current);
    return;
  }
  if (*number < min || *number > max) {
    Log::Info(std::string("Remote value ") + key + " ignored: " + std::to_string(*number) + " is outside " +
              std::to_string(min) + " to " + std::to_string(max) + "; keeping " + current);
    return;
  }
  store(*number);
}

void OrvikLib::UpdateAdsConfig() {
  AdsConfig& c = m_AdsConfig;
  ReadRemote("ads_min_time_config", kGapRange.min, kGapRange.max,
             [&](std::int64_t v) { c.minTimeToShowAds = static_cast<float>(v); }, ShortestDecimal(c.minTimeToShowAds));
  ReadRemote("ads_min_level_config", kLevelRange.min, kLevelRange.max,
             [&](std::int64_t v) { c.minLevelToShowAds = static_cast<float>(v); }, ShortestDecimal(c.minLevelToShowAds));
  ReadRemote("ads_avoid_4_in_a_row", kSwitchRange.min, kSwitchRange.max, [&](std::int64_t v) { c.avoid4InARow = v; },
             std::to_string(c.avoid4InARow));
  ReadRemote("ads_min_time_config_day1", kGapRange.min, kGapRange.max,
             [&](std::int64_t v) { c.minTimeToShowAdsDay1 = v; }, std::to_string(c.minTimeToShowAdsDay1));
  ReadRemote("ads_show_first_inter_day2", kSwitchRange.min, kSwitchRange.max,
             [&](std::int64_t v) { c.showFirstInterOnDay2 = v; }, std::to_string(c.showFirstInterOnDay2));
  Log::Info("AdConfig Time: " + ShortestDecimal(c.minTimeToShowAds) + "Level: " + ShortestDecimal(c.minLevelToShowAds) +
            "Avoid: " + std::to_string(c.avoid4InARow) + " Day 1: " + std::to_string(c.minTimeToShowAdsDay1) +
            " First Inter Day2: " + std::to_string(c.showFirstInterOnDay2));
}

int OrvikLib::DayCount() {
  PlayerProfile* profile = PlayerProfile::Instance();
  return profile ? profile->dailyGift().GetDayCount() : 0;
}

bool OrvikLib::IsPassedTimeToShowInterstitial() const {
  return GapPassed(Time::time(), m_LastTimeShowInterstitial, InterstitialGap(m_AdsConfig, DayCount()));
}

bool OrvikLib::ShowInterstitial(bool force) {
  if (force) {
    Log::Info("Ad Force to show");
  } else {
    Log::Info("Show Ad");
    if (!IsPassedTimeToShowInterstitial()) {
      Log::Info("Not enough time between two ad");
      return false;
    }
  }
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->ShowInterstitial(force)) return false;
  m_LastTimeShowInterstitial = Time::time();
  return true;
}

void OrvikLib::ShowInterstitialAfterWin(int sessionWinCount, const std::function<void()>& showDailyGift) {
  PlayerProfile* profile = PlayerProfile::Instance();
  DailyGift* gift = profile ? &profile->dailyGift() : nullptr;
  // Without a popup to show it in, a waiting gift stays waiting instead of being marked shown.
  const bool giftWaiting = gift && showDailyGift && gift->HasNewGift();
  const AfterWinPlan plan =
      PlanAfterWin(gift ? gift->GetDayCount() : 0, sessionWinCount, m_AdsConfig.showFirstInterOnDay2 == 1, giftWaiting);
  for (AfterWinPlan::Step step : {plan.first, plan.second}) {
    switch (step) {
      case AfterWinPlan::Step::None: break;
      case AfterWinPlan::Step::Paced: ShowInterstitial(false); break;
      case AfterWinPlan::Step::Forced: ShowInterstitial(true); break;
      case AfterWinPlan::Step::DailyGift:
        showDailyGift();
        gift->Showed();
        break;
    }
  }
}

void OrvikLib::OpenStoreRating() {
  const std::string url = Application::platform() == Platform::Android
                              ? "market://details?id=" + std::string(Application::identifier())
                              : m_StoreLink;
  if (url.empty()) {
    Log::Info("No store page configured for this build");
    return;
  }
  if (Application::platform() != Platform::Android && url.rfind("https://", 0) != 0) {
    Log::Error("Store link " + url + " is not an https page; not opened");
    return;
  }
  isWaitingAds = true;
  if (!Application::OpenURL(url)) {
    isWaitingAds = false;
    Log::Error("Could not open the store page " + url);
  }
}

}  // namespace pim
