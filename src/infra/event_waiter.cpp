// Deferred triggers counted down by frame ticks or seconds.
#include "infra/event_waiter.h"

#include "infra/event_manager.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"

namespace pim {

// Holds delayed events and raises them on the event bus when their frames or seconds run out. New
// requests wait in m_ToAddEventList until Update moves them to m_EventList, counts them down and
// asks FrameDemand for the frames still needed.
void EventWaiter::Awake() { m_sInstance = this; }

void EventWaiter::TriggerEventNextFrame(std::string_view eventName) {
  m_ToAddEventList.push_back({EventCounterType::FRAME, 1, 0, std::string(eventName)});
  FrameDemand::NextFrame();
}

void EventWaiter::TriggerEventAfterSeconds(std::string_view eventName, float time) {
  m_ToAddEventList.push_back({EventCounterType::TIME, 0, time, std::string(eventName)});
  // Even a long delay needs the next frame, because its countdown starts only once Update has
  // taken it in.
  FrameDemand::NextFrame();
}

void EventWaiter::Update() {
  for (auto& c : m_ToAddEventList) m_EventList.push_back(std::move(c));
  m_ToAddEventList.clear();
  const float dt = Time::deltaTime();
  for (std::size_t i = 0; i < m_EventList.size();) {
    EventCounter& c = m_EventList[i];
    bool runOut;
    if (c.m_Type == EventCounterType::FRAME) {
      runOut = --c.frameLeft == 0;
    } else {
      c.timeLeft -= dt;
      runOut = c.timeLeft <= 0;
    }
    if (!runOut) {
      ++i;
      continue;
    }
    // The name is moved out before the erase ends c's life; i stays put because the next counter
    // slides into its place.
    std::string name = std::move(c.eventName);
    m_EventList.erase(m_EventList.begin() + static_cast<std::ptrdiff_t>(i));
    // Counters added by this callback land in m_ToAddEventList and wait for the next tick.
    EventManager::TriggerEvent(name);
  }
  for (const EventCounter& c : m_EventList) {
    if (c.m_Type == EventCounterType::FRAME) FrameDemand::NextFrame();
    else FrameDemand::In(c.timeLeft);
  }
}

}  // namespace pim
