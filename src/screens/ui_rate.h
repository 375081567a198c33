// The rate-the-game popup: five stars open the store page, fewer close it.
#pragma once

#include "platform/core/component.h"

namespace pim {

class UIRate : public Component {
 public:
  void OnRate5Stars();
  void OnRate4Stars();
  void OnClose();
};

}  // namespace pim
