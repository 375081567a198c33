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
#include "scene/play_scene.h"
#include "scene/screen_layouts.h"
#include "screens/notification_example.h"
#include "screens/ui_manager.h"
#include "screens/ui_panel.h"
#include "services/ads_manager.h"

namespace pim {
namespace {

// The screens play the click in their own handlers, as some controls (a tutorial's close) stay silent.
UIStyle ScreenStyle() {
  UIStyle style = GameStyle();
  style.onAnyClick = nullptr;
  return style;
}

// The level label and the pause button over the board, until the in-game HUD takes their place.
UIPanel* BuildPlayHeader(GameUI& game, GameManager& play) {
  UIBuilder& ui = game.ui;
  RectTransform* root = ui.AddRect(game.screens, "UIIngame", Layout::Fill());
  auto* panel = root->gameObject().AddComponent<UIPanel>();
  Label* level = ui.AddText(root, "", TextSize::Heading, Layout::At(Anchor::Top, {0, -60}, {600, 110}));
  level->outline = true;
  play.m_LevelText = level;
  UIManager* manager = game.manager;
  Button* pause = ui.AddIconButton(root, "UIIngame.OnMenu", "icon_pause", Layout::At(Anchor::TopLeft, {36, -36}, {140, 140}), "button_blue");
  pause->onClick.AddListener([manager] { manager->OnIngamePause(); });
  root->gameObject().SetActive(false);
  return panel;
}

}  // namespace

void BuildGameScene(Scene& scene, const GameOptions& options) {
  scene.BeginBuild();
  PlayOptions play;
  play.dev = options.dev;
  play.services = options.services;
  PlayArea area = BuildPlayArea(scene, play);

  UIBuilder ui(scene, ScreenStyle());
  RectTransform* root = ui.AddCanvas("UI");
  area.cameraScaler->m_Canvas = {root->GetComponent<CanvasScaler>()};
  auto* manager = root->gameObject().AddComponent<UIManager>();
  GameUI game{ui, root};
  game.screens = ui.AddRect(root, "Screens", Layout::Fill());
  game.bars = ui.AddRect(root, "Bars", Layout::Fill());
  game.popups = ui.AddRect(root, "Popups", Layout::Fill());
  game.cover = ui.AddRect(root, "Cover", Layout::Fill());
  game.manager = manager;
  manager->m_AnchorBottom = ui.AddRect(root, "AnchorBottom", Layout::At(Anchor::Bottom, {}, {10, 10}));

  manager->m_MainMenu = BuildMainMenu(game);
  manager->m_PackageSelect = BuildPackageSelect(game);
  manager->m_LevelSelect = BuildLevelSelect(game);
  manager->m_Ingame = BuildPlayHeader(game, *area.game);
  manager->m_SettingMenu = BuildPausePanel(game, false);
  manager->m_PauseMenu = BuildPausePanel(game, true);
  manager->m_Unlock = BuildUnlockPopup(game);
  manager->m_UnlockClassic = BuildUnlockClassicPopup(game);
  manager->m_Rate = BuildRatePopup(game);
  manager->m_Tutorial = BuildTutorial(game);
  manager->m_ExitPopup = BuildExitPopup(game);
  BuildScreenCover(game);

  manager->m_StartLevel = options.level;
  manager->m_DevMode = options.dev;
  if (area.ads) area.ads->m_BannerSpace = manager;
  area.managers->AddComponent<NotificationExample>()->m_Notifications = options.notifications;
  scene.EndBuild();
}

}  // namespace pim
