// The game scene: the play area, one UI canvas in layers, each screen from its own layout, the wiring.
#include "scene/game_scene.h"

#include "art/game_style.h"
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/camera_scaler.h"
#include "puzzle/game_manager.h"
#include "rewards/reward_coin_layer.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_daily_reward.h"
#include "rewards/ui_ingame.h"
#include "rewards/ui_mystery_box.h"
#include "rewards/ui_panel_result.h"
#include "rewards/ui_star_bar.h"
#include "rewards/ui_store.h"
#include "scene/game_font_keeper.h"
#include "scene/play_scene.h"
#include "scene/reward_layouts.h"
#include "scene/screen_layouts.h"
#include "screens/notification_example.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"

namespace pim {

// Builds the scene between BeginBuild and EndBuild: the play area first, then one canvas with its
// layers, then the screens and popups, whose pointers are handed to a single UIManager. The play
// area goes first because its camera scaler, coin layer and game are linked to UI made later. The
// screens run through the shared GameUI, so its layers and manager are filled in before the first
// layout function is called.
void BuildGameScene(Scene& scene, const GameOptions& options) {
  scene.BeginBuild();
  PlayOptions play;
  play.dev = options.dev;
  play.services = options.services;
  PlayArea area = BuildPlayArea(scene, play);
  BuildDecorations(scene);

  // No click from the style: the screens play it in their own handlers, as some controls (a tutorial's
  // close) stay silent.
  UIBuilder ui(scene, GameStyle());
  RectTransform* root = ui.AddCanvas("UI");
  // The play area was built before any canvas existed, so its camera scaler receives the canvas's
  // scaler here.
  area.cameraScaler->m_Canvas = root->GetComponent<CanvasScaler>();
  auto* manager = root->gameObject().AddComponent<UIManager>();
  GameUI game{ui, root};
  // The order of these four calls decides what covers what: the counters stay over the screens and
  // under the popups, and the cover lies over all three.
  game.screens = ui.AddRect(root, "Screens", Layout::Fill());
  game.bars = ui.AddRect(root, "Bars", Layout::Fill());
  game.popups = ui.AddRect(root, "Popups", Layout::Fill());
  game.cover = ui.AddRect(root, "Cover", Layout::Fill());
  game.manager = manager;
  manager->m_AnchorBottom = ui.AddRect(root, "AnchorBottom", Layout::At(Anchor::Bottom, {}, {10, 10}));
  // Only the screens layer is handed over here; the bars, popups and cover are its siblings, not
  // its children.
  manager->m_AboveBanner = game.screens;

  manager->m_MainMenu = BuildMainMenu(game);
  manager->m_PackageSelect = BuildPackageSelect(game);
  manager->m_LevelSelect = BuildLevelSelect(game);
  // Built before the HUD and the result, mystery box, daily reward and store popups, which all
  // take this counter by reference.
  UICoinBar* coins = BuildCoinBar(game);
  manager->m_CoinBar = coins;
  area.coinLayer->m_CoinBar = coins;
  manager->m_StarBar = BuildStarBar(game);
  manager->m_Ingame = BuildIngame(game, *area.game, *coins);
  // Popups draw in the order they open, the latest on top.
  manager->m_LevelResult = BuildResultPanel(game, *coins);
  manager->m_MysteryBox = BuildMysteryBox(game, *coins);
  // One layout function makes both panels: false gives the settings menu, true the pause menu.
  manager->m_SettingMenu = BuildPausePanel(game, false);
  manager->m_PauseMenu = BuildPausePanel(game, true);
  manager->m_LanguageList = BuildLanguageList(game);
  manager->m_Unlock = BuildUnlockPopup(game);
  manager->m_UnlockClassic = BuildUnlockClassicPopup(game);
  manager->m_Rate = BuildRatePopup(game);
  manager->m_Tutorial = BuildTutorial(game);
  manager->m_ExitPopup = BuildExitPopup(game);
  manager->m_DailyGift = BuildDailyReward(game, *coins);
  manager->m_Store = BuildStore(game, *coins);
  BuildScreenCover(game);
  BuildSaveNotice(game);

  manager->m_StartLevel = options.level;
  manager->m_DevMode = options.dev;
  // The play area may have no ads manager, so the link is made only when one exists.
  if (area.ads) area.ads->m_BannerSpace = manager;
  area.managers->AddComponent<NotificationExample>()->m_Notifications = options.notifications;
  area.managers->AddComponent<GameFontKeeper>();
  scene.EndBuild();
}

}  // namespace pim
