// The languages the device prefers, most wanted first, as it names them ("de-AT", "pt_BR.UTF-8").
#pragma once

#include <string>
#include <vector>

namespace pim {

// In a browser navigator.languages; on the desktop the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::vector<std::string> DeviceLanguages();

}  // namespace pim
