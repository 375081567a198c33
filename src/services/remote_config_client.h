// The game's side of the remote configuration service: defaults, one fetch and its report in the log.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/remote_config.h"

namespace pim {

class RemoteConfigClient {
 public:
  explicit RemoteConfigClient(RemoteConfigService* service) : m_Service(service) {}

  // Registers the defaults and switches developer mode on (no throttling on our side); null does nothing.
  void SetupDefaultConfigs(const std::map<std::string, std::int64_t>* defaults);
  ConfigValue GetValues(const std::string& key) const;
  // Writes "Fetching data...", fetches from the server (no cache) and continues with FetchComplete.
  void FetchData(std::function<void()> fetchSuccessCallback);
  // One line about the task, then one about the service's report; on success activates and calls back.
  void FetchComplete(const FetchTask& fetchTask);

 private:
  RemoteConfigService* m_Service;
  std::function<void()> m_FetchSuccessCallback;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace pim
