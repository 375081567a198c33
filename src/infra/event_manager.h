// The string-keyed event bus: components subscribe no-argument callbacks under a name; anyone triggers it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pim {

using ListenerId = std::uint64_t;

class EventManager : public Component {
 public:
  using Listener = std::function<void()>;

  // The bus of the loaded scene, found and initialised on first use; none when the scene has no bus.
  static EventManager* instance();

  void Init();

  // Without a bus in the scene there is nothing to subscribe to: returns 0 and logs an error.
  static ListenerId StartListening(std::string_view eventName, Listener listener);
  static void StopListening(std::string_view eventName, ListenerId listener);
  static void TriggerEvent(std::string_view eventName);

  std::size_t ListenerCount(std::string_view eventName) const;

 private:
  struct Entry {
    ListenerId id;
    Listener callback;
    bool removed = false;
  };
  // Entries live in their own allocations so a subscription made by a running callback moves nothing.
  struct Event {
    std::vector<std::unique_ptr<Entry>> listeners;
    int triggering = 0;
    bool hasRemoved = false;
  };

  void Trigger(Event& e);

  std::unique_ptr<std::map<std::string, Event, std::less<>>> eventDictionary;
  ListenerId m_NextId = 1;

  static inline Weak<EventManager> eventManager;
};

}  // namespace pim
