// Event bus: subscription, removal and synchronous triggering.
#include "infra/event_manager.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace pim {

// Delivers named events synchronously to callbacks stored per name in a map. The static calls
// reach the scene's bus through a weak cache; Listen stores an entry and returns a subscription
// whose end calls StopListening. Each event counts its running triggers, so callbacks may
// subscribe, unsubscribe or raise events in the middle of one.
EventManager* EventManager::instance() {
  if (EventManager* bus = eventManager.Get()) return bus;
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  EventManager* found = engine->scene().FindObjectOfType<EventManager>();
  eventManager = found;
  if (found) found->Init();
  return found;
}

void EventManager::Init() {
  // An existing dictionary is kept, since live subscriptions point at the events inside it.
  if (!eventDictionary) eventDictionary = std::make_unique<std::map<std::string, Event, std::less<>>>();
}

Subscription EventManager::Listen(EventName event, const Object* owner, Listener listener) {
  EventManager* bus = instance();
  if (!bus) {
    Log::Error("No event bus in the scene; cannot listen to " + std::string(event.text));
    return {};
  }
  auto& dict = *bus->eventDictionary;
  auto it = dict.find(event.text);
  if (it == dict.end()) it = dict.emplace(std::string(event.text), Event{}).first;
  const ListenerId id = bus->m_NextId++;
  const ObjectId ownerId = owner ? owner->Id() : ObjectId{};
  it->second.listeners.push_back(std::make_unique<Entry>(Entry{id, ownerId, std::move(listener)}));
  // The map's entries stay where they are, and the subscription ends before the bus or not at all.
  return Subscription(bus->m_Alive, [bus, e = &it->second, id] { bus->StopListening(*e, id); });
}

void EventManager::StopListening(Event& e, ListenerId listener) {
  for (auto& entry : e.listeners) {
    if (entry->id == listener) {
      entry->removed = true;
      e.hasRemoved = true;
    }
  }
  // Erasing during a trigger would shift the indexes its loop uses and could destroy the callback
  // being run, so the entry is only flagged then.
  if (e.triggering == 0) {
    std::erase_if(e.listeners, [](const auto& entry) { return entry->removed; });
    e.hasRemoved = false;
  }
}

void EventManager::TriggerEvent(EventName event) {
  EventManager* bus = instance();
  if (!bus) return;
  auto& dict = *bus->eventDictionary;
  auto it = dict.find(event.text);
  if (it == dict.end()) return;
  bus->Trigger(it->second);
}

void EventManager::Trigger(Event& e) {
  // Only the listeners present when the trigger began are called; removals wait until no trigger runs.
  const std::size_t count = e.listeners.size();
  // A callback raising the same event takes this from 1 to 2; the inner trigger returns it to 1
  // and leaves the erasing to the outer one.
  ++e.triggering;
  for (std::size_t i = 0; i < count; ++i) {
    Entry* entry = e.listeners[i].get();
    // Asked just before each call, so a listener removed by an earlier callback of this trigger is
    // skipped.
    if (entry->Hears()) entry->callback();
  }
  if (--e.triggering == 0 && e.hasRemoved) {
    std::erase_if(e.listeners, [](const auto& entry) { return entry->removed; });
    e.hasRemoved = false;
  }
}

std::size_t EventManager::ListenerCount(EventName event) const {
  if (!eventDictionary) return 0;
  auto it = eventDictionary->find(event.text);
  if (it == eventDictionary->end()) return 0;
  // Entries whose owner has died may still be stored, but they aren't counted.
  return static_cast<std::size_t>(std::count_if(it->second.listeners.begin(), it->second.listeners.end(),
                                                 [](const auto& entry) { return entry->Hears(); }));
}

}  // namespace pim
