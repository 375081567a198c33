// The event bus: who hears an event, changes of the listeners while it is raised, and subscriptions that end
// with whoever holds them.
#include <optional>
#include <string>
#include <vector>

#include "infra/event_manager.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

constexpr EventName kE{"E"};
constexpr EventName kAgain{"Again"};

class EventBusTest : public test::EngineTest {
 protected:
  EventBusTest() : EngineTest(0.2) {}
  void SetUp() override { scene().CreateObject("Events")->AddComponent<EventManager>(); }
  std::size_t Listeners(EventName event) { return EventManager::instance()->ListenerCount(event); }
};

TEST_F(EventBusTest, TriggerRunsEverySubscriberOnceAndUnknownNamesDoNothing) {
  EventManager::TriggerEvent(events::kCoinChanged);  // nobody listens yet
  int a = 0, b = 0;
  Subscription first = EventManager::Listen(events::kCoinChanged, [&] { ++a; });
  std::optional<Subscription> second = EventManager::Listen(events::kCoinChanged, [&] { ++b; });
  EventManager::TriggerEvent(events::kCoinChanged);
  EventManager::TriggerEvent(events::kStarChanged);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  second.reset();
  EventManager::TriggerEvent(events::kCoinChanged);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

// A subscription ends when it goes out of scope, is replaced or reset; a moved one carries on.
TEST_F(EventBusTest, ASubscriptionEndsWithWhateverHoldsIt) {
  int heard = 0;
  {
    Subscription scoped = EventManager::Listen(kE, [&] { ++heard; });
    EXPECT_TRUE(scoped);
    EXPECT_EQ(Listeners(kE), 1u);
  }
  EXPECT_EQ(Listeners(kE), 0u);

  Subscription held = EventManager::Listen(kE, [&] { ++heard; });
  Subscription moved = std::move(held);
  EXPECT_FALSE(held);
  EventManager::TriggerEvent(kE);
  EXPECT_EQ(heard, 1);
  moved = EventManager::Listen(kE, [&] { heard += 10; });  // the first one ends here
  EventManager::TriggerEvent(kE);
  EXPECT_EQ(heard, 11);
  moved.Reset();
  EventManager::TriggerEvent(kE);
  EXPECT_EQ(heard, 11);
  EXPECT_EQ(Listeners(kE), 0u);
}

// A component's listener stops hearing the moment the component is destroyed, before the scene frees it,
// even when another component's last hook raises the event in between.
class Owner : public Component {
 public:
  int* heard = nullptr;
  Subscription listener;
  void Awake() override {
    listener = EventManager::Listen(kE, this, [this] { ++*heard; });
  }
};
class RaiserOnDestroy : public Component {
 public:
  void OnDestroy() override { EventManager::TriggerEvent(kE); }
};

TEST_F(EventBusTest, AnOwnersListenerEndsWithTheOwner) {
  int heard = 0;
  GameObject* o = scene().CreateObject("Owner");
  Owner* owner = o->AddComponent<Owner>();
  owner->heard = &heard;
  o->AddComponent<RaiserOnDestroy>();
  Frames(1);
  EventManager::TriggerEvent(kE);
  EXPECT_EQ(heard, 1);
  scene().Destroy(o);
  Frames(1);
  EXPECT_EQ(heard, 1);
  EventManager::TriggerEvent(kE);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Listeners(kE), 0u);
}

TEST_F(EventBusTest, ListenersAddedOrRemovedDuringATriggerWaitForTheNextOne) {
  std::vector<std::string> calls;
  Subscription late;
  Subscription victim;
  Subscription first = EventManager::Listen(kE, [&] {
    calls.push_back("first");
    if (!late) late = EventManager::Listen(kE, [&] { calls.push_back("late"); });
    victim.Reset();
  });
  victim = EventManager::Listen(kE, [&] { calls.push_back("victim"); });
  EventManager::TriggerEvent(kE);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  EventManager::TriggerEvent(kE);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventBusTest, ListenerThatTriggersAgainKeepsTheListIntact) {
  int depth = 0, calls = 0;
  std::vector<Subscription> grown;
  Subscription again = EventManager::Listen(kAgain, [&] {
    ++calls;
    if (depth++ < 3) EventManager::TriggerEvent(kAgain);
    for (int i = 0; i < 50; ++i) grown.push_back(EventManager::Listen(kAgain, [] {}));  // grows the list mid-call
  });
  EventManager::TriggerEvent(kAgain);
  EXPECT_EQ(calls, 4);
}

// Subscriptions that outlive their bus end quietly; without a bus there is nothing to hear.
TEST_F(EventBusTest, NoBusMeansNothingHappens) {
  Subscription outlived = EventManager::Listen(events::kCoinChanged, [] {});
  scene().Destroy(&EventManager::instance()->gameObject());
  Frames(1);
  EXPECT_EQ(EventManager::instance(), nullptr);
  EXPECT_FALSE(outlived);
  outlived.Reset();
  EventManager::TriggerEvent(events::kCoinChanged);
  EXPECT_FALSE(EventManager::Listen(events::kCoinChanged, [] {}));
}

}  // namespace
}  // namespace pim
