// The game over a store the device refuses: a first visit on a nearly full browser storage plays like any
// other, and the player is told once that progress can't be saved for now.
#include "platform/io/fallback_settings_store.h"
#include "platform/io/text_settings_store.h"
#include "progress/player_profile.h"
#include "rules/level_address.h"
#include "support/game_fixture.h"
#include "screens/ui_save_notice.h"
#include "support/memory_text_storage.h"

namespace pim {
namespace {

class RefusedStoreTest : public test::GameTest {
 protected:
  // The page's storage with only so many UTF-16 units left for the game.
  void NearlyFullBrowserStorage(long unitsLeft) {
    auto storage = std::make_unique<test::MemoryTextStorage>(&items);
    test::MemoryTextStorage* raw = storage.get();
    std::unique_ptr<TextSettingsStore> text = TextSettingsStore::Open(std::move(storage));
    raw->quota = raw->Used() + unitsLeft;
    store = std::make_unique<FallbackSettingsStore>(std::move(text));
    Settings::SetStore(store.get());
  }
  void TearDown() override {
    Settings::SetStore(nullptr);
    store.reset();
    GameTest::TearDown();
  }
  // What the notice adds to the state report: its text while it shows.
  std::string Notice() {
    StateJson report = StateJson::object();
    const UISaveNotice* notice = scene().FindObjectOfType<UISaveNotice>();
    if (!notice) return "(no notice in the scene)";
    notice->ReportState(report);
    EXPECT_EQ(notice->m_Toast->activeSelf(), report.contains("notice"));
    return report.value("notice", "");
  }

  std::map<std::string, std::string> items;
  std::unique_ptr<FallbackSettingsStore> store;
};

TEST_F(RefusedStoreTest, AFirstVisitOnANearlyFullBrowserStoragePlaysTheFirstLevelAndKeepsItsStar) {
  for (long left : {60L, 120L, 150L}) {
    SCOPED_TRACE(left);
    items.clear();
    NearlyFullBrowserStorage(left);
    Launch();
    WaitForChange();
    EXPECT_EQ(ui->screen(), ScreenState::Ingame) << "the first visit lands in the first level";
    ASSERT_TRUE(game->levelLoaded());
    EXPECT_EQ((LevelAddress{game->group(), game->pack(), game->level()}), (LevelAddress{0, 0, 0}));
    EXPECT_TRUE(PlayerProfile::Instance()->IsClassicPackUnlocked(0));
    EXPECT_TRUE(store->SavingRefused());
    EXPECT_EQ(Notice(), "Progress can't be saved on this device right now");
    Tap("UITutorial.OnClose");
    Win();
    GoOnAfterTheWin();
    EXPECT_EQ(PlayerProfile::Instance()->GetStar(), 1);
    EXPECT_EQ(PlayerProfile::Instance()->GetCompletedLevels(0, 0), 1);
  }
}

TEST_F(RefusedStoreTest, ThePlayerIsToldOnceARunAndTheNoticeGoesByItself) {
  Returning();
  Launch();
  EXPECT_EQ(Notice(), "") << "a store that takes writes says nothing";
  items.clear();
  NearlyFullBrowserStorage(0);
  PlayerProfile::Instance()->AddCoin(25);  // the first refusal
  Frames(1);
  EXPECT_EQ(Notice(), "Progress can't be saved on this device right now");
  const int shown = static_cast<int>((UISaveNotice::kShownSeconds + 2 * UISaveNotice::kFadeSeconds) * 60);
  Frames(shown);
  EXPECT_EQ(Notice(), "") << "the notice goes by itself";
  store->Poll(0);
  Frames(1);
  PlayerProfile::Instance()->AddCoin(25);
  Frames(60);
  EXPECT_EQ(Notice(), "") << "said once a run";
  EXPECT_EQ(PlayerProfile::Instance()->GetCoin(), 100) << "every grant is kept for the run";
}

}  // namespace
}  // namespace pim
