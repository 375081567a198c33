// The analytics service the game's events go to, and the one that only writes them to the log.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pim {

struct AnalyticsParam {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // False when the service could not take the event, with the reason in error. Never throws.
  virtual bool LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params, std::string& error) = 0;
  virtual bool SetUserProperty(std::string_view name, std::string_view value, std::string& error) = 0;
  // Main thread, once a frame, with the engine clock: lets the service move its work along.
  virtual void Poll(double /*now*/) {}
  // When Poll next has work to do, on the same clock; infinity for nothing until another event comes.
  virtual double NextPoll() const { return std::numeric_limits<double>::infinity(); }
};

// Properties as one JSON object; parameters with an empty name carry nothing and are left out.
std::string ParamsToJson(const std::vector<AnalyticsParam>& params);

// No collector configured: every event becomes one info line, nothing is kept.
class DebugLogAnalytics : public AnalyticsService {
 public:
  bool LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params, std::string& error) override;
  bool SetUserProperty(std::string_view name, std::string_view value, std::string& error) override;
};

}  // namespace pim
