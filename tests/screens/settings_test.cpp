// The settings and pause panel: switches that persist, the reminders they control, the symbols on pieces.
#include <filesystem>

#include "art/artwork.h"
#include "art/game_font.h"
#include "infra/event_manager.h"
#include "platform/base/resources.h"
#include "platform/render/sprite_library.h"
#include "platform/text/texts.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_image.h"
#include "progress/player_profile.h"
#include "puzzle/tile.h"
#include "screens/notification_example.h"
#include "screens/ui_panel_pause.h"
#include "support/game_fixture.h"
#include "support/sound_fixture.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// Taps the settings and pause panels by control id, then checks their labels and sprites, the
// stored integers and the scheduled reminders. A second Launch inside a test stands for a restart:
// the store and the reminder list outlive it, so what the new run shows must come from them.
// Returning goes before Launch so that the run starts on the main menu, where the settings button
// is, and not in the first level.
class SettingsTest : public test::GameTest {
 protected:
  // A failed ASSERT leaves only this helper, and the calling test runs on. Values a test wants
  // read at launch must be stored before this call.
  void OpenSettings() {
    Returning();
    Launch();
    ASSERT_TRUE(Tap("UIMainMenu.OnSetting"));
    ASSERT_EQ(Topmost(), "UIPanelPause:setting");
  }
  UIPanelPause& panel() { return *ui->m_SettingMenu; }
  // Keeps the order of the schedule, so comparing with kFour checks the number and order of
  // reminders as well as their delays.
  std::vector<double> Delays() {
    std::vector<double> out;
    for (const auto& e : reminders.scheduled()) out.push_back(e.notification.delaySeconds);
    return out;
  }
  // Seconds for 1, 3, 6 and 28 days; 3 * 86400 = 259200, for instance.
  const std::vector<double> kFour{86400, 259200, 518400, 2419200};
};

TEST_F(SettingsTest, SwitchesFlipPersistAcrossARestartAndShowInThePausePanel) {
  int musicChanges = 0;
  OpenSettings();
  const Subscription music = EventManager::Listen(events::kMusicChange, [&] { ++musicChanges; });
  EXPECT_EQ(panel().m_TextTitle->text(), "Settings");
  EXPECT_EQ(panel().m_TextSound->text(), "Sound On");
  EXPECT_EQ(panel().m_TextMusic->text(), "Music On");
  EXPECT_EQ(panel().m_TextNoti->text(), "Reminders On");
  EXPECT_EQ(panel().m_TextSymbols->text(), "Symbols Off");
  ASSERT_TRUE(Tap("UIPanelPause.OnSound"));
  ASSERT_TRUE(Tap("UIPanelPause.OnMusic"));
  EXPECT_EQ(panel().m_TextSound->text(), "Sound Off");
  EXPECT_EQ(panel().m_TextMusic->text(), "Music Off");
  EXPECT_EQ(panel().m_ButtonMusic->sprite, panel().m_MusicSprite[0]);
  EXPECT_EQ(musicChanges, 1);
  ASSERT_TRUE(Tap("UIPanelPause.OnMusic"));
  EXPECT_EQ(musicChanges, 2);
  EXPECT_EQ(m_Store->GetInt("Music", -1), 1);

  Launch();  // a restart
  ASSERT_TRUE(Tap("UIMainMenu.OnSetting"));
  EXPECT_EQ(panel().m_TextSound->text(), "Sound Off");
  EXPECT_EQ(panel().m_TextMusic->text(), "Music On");
  EXPECT_EQ(m_Store->GetInt("Sound", -1), 0);

  // A change made in one panel shows in the other the next time it opens.
  ASSERT_TRUE(Tap("UIPanelPause.OnSound"));
  ui->m_PauseMenu->gameObject().SetActive(true);
  EXPECT_EQ(ui->m_PauseMenu->m_TextSound->text(), "Sound On");
  EXPECT_EQ(ui->m_PauseMenu->m_TextTitle->text(), "Paused");
}

// One click per tap, asked of the mixer, and none while the switch is off: the switch clicks as it turns
// sound off, not as it turns it on.
TEST_F(SettingsTest, EveryTapClicksOnceWhileSoundIsOnAndNeverWhileItIsOff) {
  test::TestSound audio;
  Returning();
  Launch();
  Frames(2);  // the sound manager takes the run's sounds
  // The order of the rows matters: the second turns sound off, the third runs in silence, and the
  // fourth turns sound on again so that the last two click.
  const struct {
    const char* id;
    int clicks;
  } taps[] = {{"UIMainMenu.OnSetting", 1}, {"UIPanelPause.OnSound", 1}, {"UIPanelPause.OnMusic", 0},
              {"UIPanelPause.OnSound", 0}, {"UIPanelPause.OnMusic", 1}, {"UIPanelPause.OnDone", 1}};
  for (const auto& tap : taps) {
    // The mixer keeps a running total, so each tap is judged by the difference.
    const std::uint64_t before = audio.mixer.oneShotsRequested();
    ASSERT_TRUE(Tap(tap.id));
    EXPECT_EQ(audio.mixer.oneShotsRequested() - before, static_cast<std::uint64_t>(tap.clicks)) << tap.id;
  }
}

// Both values are stored before launch because the reminders are scheduled there: -3 still gives
// four. Tapping a switch that holds 7 must store a plain 0.
TEST_F(SettingsTest, AStoredSwitchOtherThanNoughtOrOneReadsAsOn) {
  m_Store->SetInt("Sound", 7);
  m_Store->SetInt("PushNotificationOn", -3);
  OpenSettings();
  EXPECT_EQ(panel().m_TextSound->text(), "Sound On");
  EXPECT_EQ(panel().m_ButtonSound->sprite, panel().m_SoundSprite[1]);
  EXPECT_EQ(reminders.scheduled().size(), 4u);
  ASSERT_TRUE(Tap("UIPanelPause.OnSound"));
  EXPECT_EQ(m_Store->GetInt("Sound", -1), 0);
}

TEST_F(SettingsTest, EachLaunchReschedulesTheFourRemindersAndSwitchingOffCancelsThemAtOnce) {
  Returning();
  Launch();
  EXPECT_EQ(Delays(), kFour);
  Launch();
  EXPECT_EQ(Delays(), kFour) << "cancelled and scheduled anew, not added to";
  EXPECT_TRUE(log.Contains("Reminders cancelled: 4"));

  ASSERT_TRUE(Tap("UIMainMenu.OnSetting"));
  ASSERT_TRUE(Tap("UIPanelPause.OnNoti"));
  EXPECT_EQ(panel().m_TextNoti->text(), "Reminders Off");
  EXPECT_TRUE(reminders.scheduled().empty()) << "a player who opts out gets no more reminders";
  Launch();
  EXPECT_TRUE(reminders.scheduled().empty());
  ASSERT_TRUE(Tap("UIMainMenu.OnSetting"));
  ASSERT_TRUE(Tap("UIPanelPause.OnNoti"));
  EXPECT_EQ(Delays(), kFour);
  const LocalNotification& n = reminders.scheduled().front().notification;
  EXPECT_EQ(n.title, "Pimlaro");
  EXPECT_EQ(n.message, "We miss you! Tap here to continue with Pimlaro");
}

TEST_F(SettingsTest, TheSymbolSwitchMarksEveryPieceByItsColour) {
  SpriteLibrary::Load(BuildArtwork(24));  // small, but each symbol its own
  GameOptions options;
  options.level = LevelAddress{0, 0, 0};
  Returning();
  Launch(options);
  auto symbolsShown = [&] {
    int shown = 0, tiles = 0;
    for (Block* block : game->blocks()) {
      for (int i = 0; i < block->m_Tile.rows(); ++i)
        for (int j = 0; j < block->m_Tile.cols(); ++j)
          if (Tile* t = block->m_Tile.at(i, j)) {
            ++tiles;
            shown += t->m_SymbolRenderer->gameObject().activeSelf() ? 1 : 0;
          }
    }
    return std::make_pair(shown, tiles);
  };
  EXPECT_EQ(symbolsShown().first, 0);
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  ASSERT_TRUE(Tap("UIPanelPause.OnSymbols"));
  auto [shown, tiles] = symbolsShown();
  EXPECT_GT(tiles, 0);
  EXPECT_EQ(shown, tiles) << "the pieces on screen follow at once";
  EXPECT_EQ(m_Store->GetInt("PieceSymbols", -1), 1);
  // Each colour has its own symbol, and the hint ghosts and shadows carry none.
  const Block& a = *game->blocks()[0];
  const Block& b = *game->blocks()[1];
  auto firstTile = [](const Block& block) -> const Tile* {
    for (int i = 0; i < block.m_Tile.rows(); ++i)
      for (int j = 0; j < block.m_Tile.cols(); ++j)
        if (block.m_Tile.at(i, j)) return block.m_Tile.at(i, j);
    return nullptr;
  };
  EXPECT_NE(firstTile(a)->m_SymbolRenderer->sprite, firstTile(b)->m_SymbolRenderer->sprite);
  EXPECT_FALSE(firstTile(*a.hint)->m_SymbolRenderer->gameObject().activeSelf());
}

}  // namespace
}  // namespace pim

namespace pim {
namespace {

TEST_F(SettingsTest, ALanguagePickedFromTheListSpeaksAtOnceIsStoredAndRewritesTheReminders) {
  Resources::SetRoot("");  // the shipped tables and faces
  UseGameFont();
  OpenSettings();
  int changes = 0;
  const Subscription changed = EventManager::Listen(events::kLanguageChange, [&] { ++changes; });
  EXPECT_EQ(panel().m_TextLanguage->text(), "English");
  ASSERT_TRUE(Tap("UIPanelPause.OnLanguage"));
  ASSERT_EQ(Topmost(), "UILanguageList");
  // Every language is offered in its own name, whatever the one in use: the font has their letters now.
  EXPECT_TRUE(UIFont::Default()->Missing("日本語 한국어 简体中文 Русский Türkçe").empty());
  ASSERT_TRUE(Tap("UILanguageList.ru"));
  WaitClosed("UILanguageList");
  EXPECT_EQ(Topmost(), "UIPanelPause:setting") << "back on the settings, now in Russian";
  EXPECT_EQ(m_Store->GetString("Language"), "ru");
  EXPECT_EQ(panel().m_TextTitle->text(), "Настройки");
  EXPECT_EQ(panel().m_TextSound->text(), "Звук: вкл.");
  EXPECT_EQ(panel().m_TextLanguage->text(), "Русский");
  EXPECT_TRUE(UIFont::Default()->Missing(panel().m_TextTitle->text()).empty());
  ASSERT_EQ(Delays(), kFour);
  EXPECT_EQ(reminders.scheduled().front().notification.message, "Мы скучаем! Нажмите, чтобы продолжить игру в Pimlaro");

  // The same again changes nothing; the back key closes the list like any popup.
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(Tap("UIPanelPause.OnLanguage"));
  ASSERT_TRUE(Tap("UILanguageList.ru"));
  WaitClosed("UILanguageList");
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(Tap("UIPanelPause.OnLanguage"));
  Back();
  WaitClosed("UILanguageList");
  EXPECT_EQ(Topmost(), "UIPanelPause:setting");
}

}  // namespace
}  // namespace pim

namespace pim {
namespace {

// Where a build fetches the face of a script when first needed (the browser's), a language written in it
// switches once the face has come, and the player's last pick holds whichever face comes last.
TEST_F(SettingsTest, ALanguageWhoseFaceIsFetchedFirstSwitchesWhenItHasComeAndTheLastPickHolds) {
  namespace fs = std::filesystem;
  Resources::SetRoot("");
  const fs::path shipped = Resources::Root();
  test::TempDir root;
  // The shipped resources, but for the faces of Japanese and Korean.
  for (const fs::directory_entry& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "fonts") fs::create_directory_symlink(e.path(), fs::path(root.Path()) / e.path().filename());
  fs::create_directories(root.File("fonts"));
  for (const fs::directory_entry& e : fs::directory_iterator(shipped / "fonts")) {
    const std::string name = e.path().filename().string();
    if (name.find("-ja.") == std::string::npos && name.find("-ko.") == std::string::npos)
      fs::create_symlink(e.path(), root.File("fonts/" + name));
  }
  Resources::SetRoot(root.Path());
  std::vector<std::pair<std::string, Resources::Ready>> asked;
  Resources::SetFetcher([&](const std::string& name, Resources::Ready ready) { asked.emplace_back(name, std::move(ready)); });
  const auto arrive = [&](std::size_t i) {
    fs::create_symlink(shipped / asked[i].first, root.File(asked[i].first));
    asked[i].second();
  };
  UseGameFont();
  OpenSettings();
  int changes = 0;
  const Subscription changed = EventManager::Listen(events::kLanguageChange, [&] { ++changes; });
  const auto pick = [&](const std::string& tag) {
    ASSERT_TRUE(Tap("UIPanelPause.OnLanguage"));
    ASSERT_TRUE(Tap("UILanguageList." + tag));
    WaitClosed("UILanguageList");
  };

  pick("ja");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "fonts/NotoSansCJK-Bold-ja.otf");
  EXPECT_EQ(m_Store->GetString("Language"), "ja") << "the pick is kept at once";
  EXPECT_EQ(Texts::Current().tag, std::string("en")) << "the face is not there yet";
  EXPECT_EQ(changes, 0);
  arrive(0);
  EXPECT_EQ(Texts::Current().tag, std::string("ja"));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(UIFont::Default()->Missing(panel().m_TextTitle->text()).empty()) << "baked with the face that came";

  // Korean is asked for, Russian picked before it comes: Russian holds; so does Japanese, the one in use,
  // picked again while Korean is on its way.
  pick("ko");
  ASSERT_EQ(asked.size(), 2u);
  pick("ja");
  EXPECT_EQ(m_Store->GetString("Language"), "ja");
  pick("ko");
  ASSERT_EQ(asked.size(), 3u);
  pick("ru");
  EXPECT_EQ(Texts::Current().tag, std::string("ru"));
  arrive(1);
  asked[2].second();
  EXPECT_EQ(Texts::Current().tag, std::string("ru"));
  EXPECT_EQ(m_Store->GetString("Language"), "ru");
  EXPECT_EQ(changes, 3) << "Japanese, Japanese again, Russian";
  Resources::SetFetcher(nullptr);
  Resources::SetRoot("");
}

}  // namespace
}  // namespace pim
