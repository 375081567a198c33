// The event bus: listeners subscribe no-argument callbacks under an event's name; anyone raises it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "infra/game_events.h"
#include "infra/subscription.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pim {

class EventManager : public Component {
 public:
  using Listener = std::function<void()>;

  // The bus of the loaded scene, found and initialised on first use; none when the scene has no bus.
  static EventManager* instance();

  void Init();

  // The listener hears the event for as long as the subscription lives and, given an owner (the component
  // that keeps the subscription), while the owner does: from its destruction on it hears nothing, though the
  // scene frees it later. So a callback may use its owner. Without a bus in the scene there is nothing to
  // subscribe to: an empty subscription and an error line.
  [[nodiscard]] static Subscription Listen(EventName event, const Object* owner, Listener listener);
  [[nodiscard]] static Subscription Listen(EventName event, Listener listener) {
    return Listen(event, nullptr, std::move(listener));
  }
  static void TriggerEvent(EventName event);

  std::size_t ListenerCount(EventName event) const;

 private:
  using ListenerId = std::uint64_t;
  struct Entry {
    ListenerId id;
    ObjectId owner;  // null: no owner
    Listener callback;
    bool removed = false;
    bool Hears() const { return !removed && (owner.IsNull() || Object::Resolve(owner)); }
  };
  // Entries live in their own allocations so a subscription made by a running callback moves nothing.
  struct Event {
    std::vector<std::unique_ptr<Entry>> listeners;
    int triggering = 0;
    bool hasRemoved = false;
  };

  void StopListening(Event& e, ListenerId listener);
  void Trigger(Event& e);

  std::unique_ptr<std::map<std::string, Event, std::less<>>> eventDictionary;
  ListenerId m_NextId = 1;
  // Lives as long as this bus: its subscriptions see it go and unsubscribe from nothing then.
  std::shared_ptr<const int> m_Alive = std::make_shared<const int>(0);

  static inline Weak<EventManager> eventManager;
};

}  // namespace pim
