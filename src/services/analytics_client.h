// The game's side of the analytics service. Every call swallows and logs the service's failures: an event
// that cannot be sent must never stop what the game was doing (an ad about to show, a level starting).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_service.h"

namespace pim {

class AnalyticsClient {
 public:
  explicit AnalyticsClient(AnalyticsService* service) : m_Service(service) {}

  void LogEvent(std::string_view eventName, std::string_view parameterName, std::int64_t value);
  void LogEvent(std::string_view eventName, std::string_view parameterName, double value);
  void LogEvent(std::string_view eventName, const std::vector<AnalyticsParam>& param);
  void SetUserProperty(std::string_view propertyName, std::string_view property);

 private:
  void Report(std::string_view what, std::string_view name, const std::string& error);

  AnalyticsService* m_Service;
  bool m_ReportedMissing = false;
};

}  // namespace pim
