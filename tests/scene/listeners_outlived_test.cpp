// Every event of the bus and of the play, raised after the components that listen to it are gone: no dead
// listener is called (the sanitizers make one a failure) and no subscription is left behind.
#include <algorithm>
#include <vector>

#include "infra/event_manager.h"
#include "puzzle/game_manager.h"
#include "support/game_fixture.h"

namespace pim::test {
namespace {

class ListenersOutlivedTest : public GameTest {
 protected:
  // Destroys every component of the scene but those kept, and lets the scene free them.
  void DestroyAllBut(const std::vector<const Component*>& kept) {
    std::vector<Component*> all;
    for (GameObject* root : scene().RootObjects()) root->GetComponentsInChildren(all, true);
    for (Component* c : all)
      if (std::find(kept.begin(), kept.end(), c) == kept.end() && !dynamic_cast<Transform*>(c)) scene().Destroy(c);
    Frames(1);
  }
};

TEST_F(ListenersOutlivedTest, EventsRaisedAfterTheirListenersWentReachNobody) {
  // Through the menu, the packs, the free-coins panel and a level, so every listener has started.
  Returning();
  Launch();
  ui->OnPlay();
  WaitForChange();
  ui->ShowShop();
  Frames(2);
  ui->OnPlay(0, 0, 0, false);
  WaitForChange();
  EventManager* bus = EventManager::instance();
  ASSERT_NE(bus, nullptr);
  ASSERT_NE(game, nullptr);
  // Somebody listens to every name, and the sound, the analytics and the screen flow hear play.
  for (EventName event : events::kAll) EXPECT_GT(bus->ListenerCount(event), 0u) << event.text;
  EXPECT_GE(game->listeners().count(), 3);

  // The play's listeners go; the play controller raises everything it tells.
  DestroyAllBut({bus, game});
  EXPECT_EQ(game->listeners().count(), 0);
  PlayEvents& play = game->events();
  play.PlayButtonClick();
  play.PlayReleaseBlock();
  play.PlaySnapOnBoard();
  play.PlayBoardFulfilled();
  play.LogEventPlayLevel(0, 0);
  play.LogEventWinLevel(0, 0);
  play.ShowResult();

  // Then the play controller goes too, and every event of the bus is raised with nobody left to hear it.
  DestroyAllBut({bus});
  for (EventName event : events::kAll) {
    EXPECT_EQ(bus->ListenerCount(event), 0u) << event.text;
    EventManager::TriggerEvent(event);
  }
}

}  // namespace
}  // namespace pim::test
