// The rate-the-game popup: five stars open the store page, fewer close it; with no page to open it thanks
// the player and closes.
#pragma once

#include "platform/core/component.h"
#include "platform/flow/coroutine.h"

namespace pim {

class Label;

class UIRate : public Component {
 public:
  // The keys of its title and of its thanks.
  static constexpr const char* kTitle = "rate.title";
  static constexpr const char* kThanks = "rate.thanks";
  static constexpr float kThanksSeconds = 1.0f;

  Label* m_Title = nullptr;  // set by the layout

  // Each showing asks afresh.
  void OnEnable() override;
  void OnRate5Stars();
  void OnRate4Stars();
  void OnClose();

 private:
  Coroutine ThankAndClose();
};

}  // namespace pim
