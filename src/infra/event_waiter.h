// Triggers an event name later: at the next frame tick or after some seconds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace pim {

enum class EventCounterType { TIME = 0, FRAME = 1 };

struct EventCounter {
  EventCounterType m_Type = EventCounterType::FRAME;
  int frameLeft = 0;
  float timeLeft = 0;
  std::string eventName;
};

class EventWaiter : public Component {
 public:
  static EventWaiter* Instance() { return m_sInstance.Get(); }

  void TriggerEventNextFrame(std::string_view eventName);
  void TriggerEventAfterSeconds(std::string_view eventName, float time);

  void Awake() override;
  void Update() override;

 private:
  std::vector<EventCounter> m_EventList;
  std::vector<EventCounter> m_ToAddEventList;
  static inline Weak<EventWaiter> m_sInstance;
};

}  // namespace pim
