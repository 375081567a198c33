// Several listeners of play: who hears an event, in which order, and changes of the list while it is raised.
#include "puzzle/play_listeners.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace pim {
namespace {

// Recorders in a test write to one shared log, held by reference, so its entries show the order of
// calls across listeners. The log has to outlive them. Events other than these two fall through to
// the base and leave no entry.
struct Recorder : PlayEvents {
  Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
  std::string name;
  std::vector<std::string>& log;
  // Runs inside the event, after the entry is logged, so a test can change the list while the hub
  // is still going through it.
  std::function<void()> onClick;
  void PlayButtonClick() override {
    log.push_back(name + " click");
    if (onClick) onClick();
  }
  void LogEventWinLevel(int pack, int level) override {
    log.push_back(name + " win " + std::to_string(pack) + "-" + std::to_string(level));
  }
};

TEST(PlayListenersTest, EachEventReachesEveryListenerByOrderThenBySubscription) {
  std::vector<std::string> log;
  // Subscribed below in a different order from the one they are heard in; the two sounds share a
  // place, so only their subscription order separates them.
  Recorder result("result", log), sound1("sound1", log), hud("hud", log), analytics("analytics", log),
      sound2("sound2", log);
  PlayListeners hub;
  EXPECT_TRUE(hub.Subscribe(&result, PlayListenerOrder::Result));
  EXPECT_TRUE(hub.Subscribe(&sound1, PlayListenerOrder::Sound));
  EXPECT_TRUE(hub.Subscribe(&hud, PlayListenerOrder::Hud));
  EXPECT_TRUE(hub.Subscribe(&analytics, PlayListenerOrder::Analytics));
  EXPECT_TRUE(hub.Subscribe(&sound2, PlayListenerOrder::Sound));
  // The refused call names another place, yet hud keeps its first one: its click is logged once,
  // after analytics.
  EXPECT_FALSE(hub.Subscribe(&hud, PlayListenerOrder::Sound)) << "once is enough";
  EXPECT_FALSE(hub.Subscribe(nullptr, PlayListenerOrder::Sound));
  EXPECT_FALSE(hub.Subscribe(&hub, PlayListenerOrder::Sound));
  EXPECT_EQ(hub.count(), 5);

  hub.PlayButtonClick();
  hub.LogEventWinLevel(3, 7);
  hub.PlaySnapOnBoard();  // nobody overrides it
  EXPECT_EQ(log, (std::vector<std::string>{"sound1 click", "sound2 click", "analytics click", "hud click",
                                           "result click", "sound1 win 3-7", "sound2 win 3-7",
                                           "analytics win 3-7", "hud win 3-7", "result win 3-7"}));

  log.clear();
  hub.Unsubscribe(&analytics);
  // Removing a listener that is no longer in the list does nothing.
  hub.Unsubscribe(&analytics);
  hub.PlayButtonClick();
  EXPECT_EQ(log, (std::vector<std::string>{"sound1 click", "sound2 click", "hud click", "result click"}));
}

// The result may leave the level while it hears of the win; a screen may stop listening as it closes.
TEST(PlayListenersTest, AListenerMayChangeTheListWhileItHears) {
  std::vector<std::string> log;
  Recorder first("first", log), later("later", log), added("added", log), self("self", log);
  PlayListeners hub;
  hub.Subscribe(&first, PlayListenerOrder::Sound);
  hub.Subscribe(&self, PlayListenerOrder::Analytics);
  hub.Subscribe(&later, PlayListenerOrder::Result);
  // first is called before the others, so both changes concern places the event has not reached
  // yet: added would come between self and later. Neither may be called in this round.
  first.onClick = [&] {
    hub.Unsubscribe(&later);
    hub.Subscribe(&added, PlayListenerOrder::Hud);
  };
  self.onClick = [&] { hub.Unsubscribe(&self); };
  hub.PlayButtonClick();
  EXPECT_EQ(log, (std::vector<std::string>{"first click", "self click"}))
      << "the removed one is not called; the added one hears from the next event";
  first.onClick = nullptr;
  log.clear();
  hub.PlayButtonClick();
  EXPECT_EQ(log, (std::vector<std::string>{"first click", "added click"}));
}

// A listener's subscription is its own: it ends when the listener goes or joins another list, and a list that
// goes first leaves its listeners nothing to undo.
TEST(PlayListenersTest, ASubscriptionEndsWithItsListenerOrItsList) {
  std::vector<std::string> log;
  PlayListeners hub;
  {
    // Declared after the hub in an inner scope, so it is destroyed first, without an Unsubscribe.
    // An entry left behind would make the click below call a dead object.
    Recorder gone("gone", log);
    hub.Subscribe(&gone, PlayListenerOrder::Hud);
    EXPECT_EQ(hub.count(), 1);
  }
  EXPECT_EQ(hub.count(), 0);
  hub.PlayButtonClick();
  EXPECT_TRUE(log.empty());

  Recorder mover("mover", log);
  hub.Subscribe(&mover, PlayListenerOrder::Hud);
  Recorder copied = mover;  // a copy starts unsubscribed
  EXPECT_FALSE(hub.IsSubscribed(&copied));
  {
    // The reverse case: this list is destroyed while mover lives on. Joining it has already taken
    // mover off the hub, so the click below logs nothing.
    PlayListeners other;
    EXPECT_TRUE(other.Subscribe(&mover, PlayListenerOrder::Sound));
    EXPECT_FALSE(hub.IsSubscribed(&mover));
  }
  hub.PlayButtonClick();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(hub.Subscribe(&hub, PlayListenerOrder::Hud));
}

TEST(PlayListenersTest, AFullListRefusesMoreWithAnErrorLine) {
  CaptureLogSink capture;
  std::vector<std::string> log;
  std::vector<Recorder> many;
  many.reserve(PlayListeners::kCapacity + 1);
  // One more than the list holds, all built before the first Subscribe, because the vector must
  // not move its elements once the hub has their addresses.
  for (int i = 0; i <= PlayListeners::kCapacity; ++i) many.emplace_back(std::to_string(i), log);
  PlayListeners hub;
  for (int i = 0; i < PlayListeners::kCapacity; ++i) EXPECT_TRUE(hub.Subscribe(&many[static_cast<std::size_t>(i)], PlayListenerOrder::Hud));
  // The last recorder was never subscribed, so it is refused for lack of room, not as a duplicate.
  // Its earlier place does not push out a Hud listener either.
  EXPECT_FALSE(hub.Subscribe(&many.back(), PlayListenerOrder::Sound));
  EXPECT_TRUE(capture.ContainsError("Too many listeners of play"));
  hub.PlayButtonClick();
  EXPECT_EQ(log.size(), static_cast<std::size_t>(PlayListeners::kCapacity));
}

}  // namespace
}  // namespace pim
