// How a component adds what it knows to the state report that end-to-end tests, bots and the browser test read.
#pragma once

#include <nlohmann/json.hpp>

namespace pim {

using StateJson = nlohmann::ordered_json;

// Components that also derive from this are asked, in scene order, while they are active and enabled; a
// later reporter may replace what an earlier one wrote. The screens report "screen" and "popups" (topmost last)
// by component name, such as "UIMainMenu" or "UIPanelPause:pause".
class StateReporter {
 public:
  virtual ~StateReporter() = default;
  virtual void ReportState(StateJson& report) const = 0;
};

}  // namespace pim
