// The event bus and the deferred triggers of the waiter.
#include <string>
#include <vector>

#include "infra/event_manager.h"
#include "infra/event_waiter.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

// Puts the bus and the waiter on one object in the scene, so the static `EventManager` calls have
// an instance to reach and the waiter runs with the frames.
class EventBusTest : public test::EngineTest {
 protected:
  // The frame length in seconds, on which the waiter test's tick counts depend.
  EventBusTest() : EngineTest(0.2) {}
  void SetUp() override {
    GameObject* o = scene().CreateObject("Events");
    o->AddComponent<EventManager>();
    waiter = o->AddComponent<EventWaiter>();
  }
  // Not owned: the component goes with the "Events" object, so it must not be used once a test has
  // destroyed that object.
  EventWaiter* waiter = nullptr;
};

TEST_F(EventBusTest, TriggerRunsEverySubscriberOnceAndUnknownNamesDoNothing) {
  EventManager::TriggerEvent("CoinChanged");  // nobody listens yet
  int a = 0, b = 0;
  EventManager::StartListening("CoinChanged", [&] { ++a; });
  ListenerId second = EventManager::StartListening("CoinChanged", [&] { ++b; });
  EventManager::TriggerEvent("CoinChanged");
  EventManager::TriggerEvent("StarChanged");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EventManager::StopListening("CoinChanged", second);
  // A valid id under a name nobody listens to removes nothing: `a` still rises to 2 below.
  EventManager::StopListening("Nobody", second);
  EventManager::TriggerEvent("CoinChanged");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST_F(EventBusTest, ListenersAddedOrRemovedDuringATriggerWaitForTheNextOne) {
  std::vector<std::string> calls;
  // Zero means no listener yet. The callback tests it so that "late" is added by the first trigger
  // only, which relies on real ids never being 0.
  ListenerId late = 0;
  ListenerId victim = 0;
  EventManager::StartListening("E", [&] {
    calls.push_back("first");
    if (!late) late = EventManager::StartListening("E", [&] { calls.push_back("late"); });
    // Captured by reference because `victim` gets its id only after this callback is registered.
    // The removal counts at once: the victim is next in line in the running trigger and must not
    // be called, whereas the added listener waits for the next trigger.
    EventManager::StopListening("E", victim);
  });
  victim = EventManager::StartListening("E", [&] { calls.push_back("victim"); });
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventBusTest, ListenerThatTriggersAgainKeepsTheListIntact) {
  int depth = 0, calls = 0;
  EventManager::StartListening("Again", [&] {
    ++calls;
    // `depth` reads 0, 1 and 2 in the first three calls, which trigger again; the fourth reads 3
    // and stops, giving 4 calls. The innermost call then adds its 50 listeners while three outer
    // triggers are still under way.
    if (depth++ < 3) EventManager::TriggerEvent("Again");
    for (int i = 0; i < 50; ++i) EventManager::StartListening("Again", [] {});  // grows the list mid-call
  });
  EventManager::TriggerEvent("Again");
  EXPECT_EQ(calls, 4);
}

TEST_F(EventBusTest, NoBusMeansNothingHappens) {
  scene().Destroy(&EventManager::instance()->gameObject());
  Frames(1);
  EXPECT_EQ(EventManager::instance(), nullptr);
  EventManager::TriggerEvent("CoinChanged");
  EXPECT_EQ(EventManager::StartListening("CoinChanged", [] {}), 0u);
}

TEST_F(EventBusTest, WaiterFiresOnTheRightTickInRequestOrder) {
  std::vector<std::string> fired;
  for (const char* name : {"half", "next", "zero", "later"}) {
    EventManager::StartListening(name, [&fired, name] { fired.push_back(name); });
  }
  // Runs inside the first tick, so "later" is requested while the waiter is firing and must come
  // on tick two, not in the same pass.
  EventManager::StartListening("next", [&] { waiter->TriggerEventNextFrame("later"); });
  // Requested first but due last: after ticks of 0.2 s the elapsed time is 0.2, 0.4, then 0.6, the
  // first to reach 0.5.
  waiter->TriggerEventAfterSeconds("half", 0.5f);
  waiter->TriggerEventNextFrame("next");
  // A zero delay still waits for the next tick, and fires after "next" because it was requested
  // after it.
  waiter->TriggerEventAfterSeconds("zero", 0);
  std::vector<std::vector<std::string>> perTick;
  for (int i = 0; i < 4; ++i) {
    fired.clear();
    Frames(1);
    perTick.push_back(fired);
  }
  // Frames are 0.2 s: a half-second delay fires on the third tick; a request made by a callback waits a tick.
  EXPECT_EQ(perTick[0], (std::vector<std::string>{"next", "zero"}));
  EXPECT_EQ(perTick[1], (std::vector<std::string>{"later"}));
  EXPECT_EQ(perTick[2], (std::vector<std::string>{"half"}));
  EXPECT_TRUE(perTick[3].empty());
}

}  // namespace
}  // namespace pim
