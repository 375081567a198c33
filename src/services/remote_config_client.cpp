// The fetch and its log lines.
#include "services/remote_config_client.h"

#include "platform/base/log.h"

namespace pim {

// Carries one fetch from request to report. FetchData keeps the callback and hands the service a
// completion that ends in FetchComplete, which logs the task's status and then acts on the
// service's own record of the last fetch. With a null service, lookups yield a default ConfigValue
// and a fetch is reported as faulted without calling back.
void RemoteConfigClient::SetupDefaultConfigs(const std::map<std::string, std::int64_t>* defaults) {
  if (!defaults || !m_Service) return;
  m_Service->SetDefaults(*defaults);
  m_Service->SetDeveloperMode(true);
}

ConfigValue RemoteConfigClient::GetValues(const std::string& key) const {
  return m_Service ? m_Service->GetValue(key) : ConfigValue{};
}

void RemoteConfigClient::FetchData(std::function<void()> fetchSuccessCallback) {
  m_FetchSuccessCallback = std::move(fetchSuccessCallback);
  Log::Info("Fetching data...");
  if (!m_Service) {
    FetchComplete(FetchTask{FetchTask::Status::Faulted});
    return;
  }
  // The completion holds a raw this, and the service may answer after this client is gone. m_Alive
  // expires with the client, so its lifetime is what gets tested, not the bool inside.
  std::weak_ptr<bool> alive = m_Alive;
  m_Service->Fetch(0, [this, alive](FetchTask task) {
    if (!alive.expired()) FetchComplete(task);
  });
}

void RemoteConfigClient::FetchComplete(const FetchTask& fetchTask) {
  switch (fetchTask.status) {
    case FetchTask::Status::Canceled: Log::Info("Fetch canceled."); break;
    case FetchTask::Status::Faulted: Log::Info("Fetch encountered an error."); break;
    case FetchTask::Status::Completed: Log::Info("Fetch completed successfully!"); break;
  }
  if (!m_Service) return;
  const LastFetchInfo& info = m_Service->info();
  switch (info.status) {
    case LastFetchInfo::Status::Success:
      // Activation comes before the callback because the callback's listeners read the new values
      // straight away.
      m_Service->ActivateFetched();
      Log::Info("Remote data loaded and ready (last fetch time " + FormatUtc(info.fetchTime) + ").");
      if (m_FetchSuccessCallback) m_FetchSuccessCallback();
      break;
    case LastFetchInfo::Status::Failure:
      if (info.reason == LastFetchInfo::FailureReason::Throttled) {
        Log::Info("Fetch throttled until " + FormatUtc(info.throttledEndTime));
      } else if (info.reason == LastFetchInfo::FailureReason::Error) {
        Log::Info("Fetch failed for unknown reason");
        if (!info.detail.empty()) Log::Info("Remote config: " + info.detail);
      }
      break;
    case LastFetchInfo::Status::Pending: Log::Info("Latest Fetch call still pending."); break;
    case LastFetchInfo::Status::NoFetchYet: break;
  }
}

}  // namespace pim
