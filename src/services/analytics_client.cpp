// Forwarding to the service, with failures turned into log lines.
#include "services/analytics_client.h"

#include <exception>

#include "platform/base/log.h"

namespace pim {

// Hands events and user properties to the service and turns a false result or an exception into an
// error line through Report. The single-value overloads wrap their value in a one-element list and
// end in the list overload, so the service check and catches for events live there.
// SetUserProperty has its own guards.
void AnalyticsClient::Report(std::string_view what, std::string_view name, const std::string& error) {
  Log::Error("Analytics " + std::string(what) + " " + std::string(name) + " not recorded: " + error);
}

void AnalyticsClient::LogEvent(std::string_view eventName, std::string_view parameterName, std::int64_t value) {
  LogEvent(eventName, {AnalyticsParam{std::string(parameterName), value}});
}

void AnalyticsClient::LogEvent(std::string_view eventName, std::string_view parameterName, double value) {
  LogEvent(eventName, {AnalyticsParam{std::string(parameterName), value}});
}

void AnalyticsClient::LogEvent(std::string_view eventName, const std::vector<AnalyticsParam>& param) {
  if (!m_Service) {
    // Only the first event without a service is logged: a hundred of them give one line.
    if (!m_ReportedMissing) Report("event", eventName, "no analytics service");
    m_ReportedMissing = true;
    return;
  }
  std::string error;
  try {
    if (!m_Service->LogEvent(eventName, param, error)) Report("event", eventName, error);
  } catch (const std::exception& e) {
    Report("event", eventName, e.what());
  } catch (...) {
    Report("event", eventName, "unknown failure");
  }
}

void AnalyticsClient::SetUserProperty(std::string_view propertyName, std::string_view property) {
  // Unlike events, a property without a service is dropped silently.
  if (!m_Service) return;
  std::string error;
  try {
    if (!m_Service->SetUserProperty(propertyName, property, error)) Report("user property", propertyName, error);
  } catch (const std::exception& e) {
    Report("user property", propertyName, e.what());
  } catch (...) {
    Report("user property", propertyName, "unknown failure");
  }
}

}  // namespace pim
