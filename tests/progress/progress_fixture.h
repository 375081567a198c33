// A scene with the event bus and the player profile over a SQLite store in a temporary folder.
#pragma once

#include <memory>

#include "infra/event_manager.h"
#include "platform/io/calendar.h"
#include "platform/io/culture.h"
#include "platform/io/sqlite_settings_store.h"
#include "progress/player_profile.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace pim::test {

class ProgressTest : public EngineTest {
 protected:
  void SetUp() override {
    Culture::SetCurrent("en-US");
    Calendar::SetTodayForTesting(Date{2026, 12, 17});
    Reopen();
    GameObject* root = scene().CreateObject("Managers");
    root->AddComponent<EventManager>();
    profile = root->AddComponent<PlayerProfile>();
  }
  void TearDown() override {
    Settings::SetStore(nullptr);
    Calendar::SetTodayForTesting(std::nullopt);
    Culture::SetCurrent("");
  }
  // Closes the store and opens it again from disk, as a new launch would.
  void Reopen() {
    Settings::SetStore(nullptr);
    store.reset();
    store = SqliteSettingsStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    Settings::SetStore(store.get());
  }
  int Count(EventName event) {
    auto counter = std::make_shared<int>(0);
    counterListeners.push_back(EventManager::Listen(event, [counter] { ++*counter; }));
    counters.push_back(counter);
    return static_cast<int>(counters.size() - 1);
  }

  TempDir dir;
  std::unique_ptr<SqliteSettingsStore> store;
  PlayerProfile* profile = nullptr;
  std::vector<std::shared_ptr<int>> counters;
  std::vector<Subscription> counterListeners;
};

}  // namespace pim::test
