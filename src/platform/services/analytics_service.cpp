// Event properties as JSON, and the log-only service.
#include "platform/services/analytics_service.h"

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace pim {

// Turns event parameters into one JSON object and writes events and user properties to the log;
// both log calls return true and leave the error text untouched.
std::string ParamsToJson(const std::vector<AnalyticsParam>& params) {
  nlohmann::json properties = nlohmann::json::object();
  for (const AnalyticsParam& p : params) {
    if (p.name.empty()) continue;
    // The value keeps its type, so a number is written unquoted; a repeated name overwrites the
    // earlier value.
    std::visit([&](const auto& v) { properties[p.name] = v; }, p.value);
  }
  // An indent of -1 keeps the object on one line, and replace stops bad UTF-8 from throwing.
  return properties.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool DebugLogAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params, std::string&) {
  Log::Info("Analytics event " + std::string(name) + " " + ParamsToJson(params));
  return true;
}

bool DebugLogAnalytics::SetUserProperty(std::string_view name, std::string_view value, std::string&) {
  Log::Info("Analytics user property " + std::string(name) + " = " + std::string(value));
  return true;
}

}  // namespace pim
