// The HUD: a top bar with pause and the level label (the coin counter sits beside it), and a bottom bar over
// the banner with restart, hint and watch; the board and the storage area fill the height between the bars.
// On a wide screen the bottom bar's controls move into the top bar and the board and storage sit side by side.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_rule.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "puzzle/game_manager.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_ingame.h"
#include "scene/reward_layouts.h"

namespace pim {
namespace {

constexpr float kTopBarHeight = 210;
constexpr Vec2 kButton{180, 180};
// On a wide screen the bottom bar's controls are a tray in the top bar, between the level and the coins.
constexpr float kTrayWidth = 690, kTraySpacing = 225, kTrayRight = 440;

// A round control of the bottom bar with its caption under it, spread over the bar or close in the tray.
Button* BarButton(GameUI& game, RectTransform* bar, const char* id, const char* icon, const LocalText& caption, int slot,
                  const char* sprite, Label** captionOut = nullptr) {
  const float x = 330.0f * static_cast<float>(slot), trayX = kTraySpacing * static_cast<float>(slot);
  const Layout at = Layout::CentreAt(Anchor::Top, {x, -20 - kButton.y / 2}, kButton);
  Layout trayAt = at;
  trayAt.position.x = trayX;
  Button* button = game.ui.AddIconButton(bar, id, icon, at, sprite);
  LayoutRule::Orient(*button->GetComponent<RectTransform>(), at, trayAt);
  Label* text = game.ui.AddText(bar, caption, TextSize::Caption, Layout::CentreAt(Anchor::Bottom, {x, 24}, {300, 46}));
  LayoutRule::Orient(*text->GetComponent<RectTransform>(), Layout::CentreAt(Anchor::Bottom, {x, 24}, {300, 46}),
                     Layout::CentreAt(Anchor::Bottom, {trayX, 24}, {kTraySpacing - 10, 46}));
  text->shadow = true;
  if (captionOut) *captionOut = text;
  return button;
}

}  // namespace

UIIngame* BuildIngame(GameUI& game, GameManager& play, UICoinBar& coins) {
  UIBuilder& ui = game.ui;
  RectTransform* root = ui.AddRect(game.screens, "UIIngame", Layout::Fill());
  auto* hud = root->gameObject().AddComponent<UIIngame>();

  RectTransform* top = ui.AddRect(root, "TopBar", Layout::Row(Anchor::Top, 0, kTopBarHeight));
  LayoutRule::Orient(*top, Layout::Row(Anchor::Top, 0, kTopBarHeight), Layout::Row(Anchor::Top, 0, kHudBottomBarHeight));
  hud->m_TopBar = top;
  hud->m_MenuButton = ui.AddIconButton(top, "UIIngame.OnMenu", "icon_pause", Layout::At(Anchor::TopLeft, {36, -36}, kCornerButton), "button_blue");
  hud->m_MenuButton->onClick.AddListener([hud] { hud->OnMenu(); });
  Label* level = ui.AddText(top, "", TextSize::Heading, TitleBesideTheCoins());
  LayoutRule::Orient(*level->GetComponent<RectTransform>(), TitleBesideTheCoins(),
                     Layout::At(Anchor::TopLeft, {206, -51}, {560, 110}));
  level->outline = true;
  hud->m_LevelText = level;
  play.ShowLevelNumberIn(level);

  const Layout barLayout = Layout::Row(Anchor::Bottom, 0, kHudBottomBarHeight);
  RectTransform* bottom = ui.AddRect(root, "BottomBar", barLayout);
  LayoutRule::Orient(*bottom, barLayout, Layout::At(Anchor::TopRight, {-kTrayRight, 0}, {kTrayWidth, kHudBottomBarHeight}));
  hud->m_BottomBar = bottom;
  ui.AddImage(bottom, "panel_dark", Layout::Fill(kHudBarInset, 0, kHudBarInset, 0), Color{1, 1, 1, 0.55f});
  hud->m_RefreshButton = BarButton(game, bottom, "UIIngame.OnRefresh", "icon_restart", Tr("hud.restart"), -1, "button_blue");
  hud->m_RefreshButton->onClick.AddListener([hud] { hud->OnRefresh(); });
  hud->m_HintButton = BarButton(game, bottom, "UIIngame.OnHint", "icon_hint", Tr("hud.hint", {TextArg::Number("price", UIIngame::kHintCost)}), 0,
                                 "button_orange");
  hud->m_HintButton->onClick.AddListener([hud] { hud->OnHint(); });
  hud->m_WatchCaption.ready = Tr("hud.watch", {TextArg::Number("count", UIIngame::kRewardAmount)});
  hud->m_WatchButton = BarButton(game, bottom, "UIIngame.OnWatchForHint", "icon_video", hud->m_WatchCaption.ready, 1,
                                 "button_green", &hud->m_WatchCaption.label);
  hud->m_WatchButton->onClick.AddListener([hud] { hud->OnWatchForHint(); });
  hud->m_WatchTransform = hud->m_WatchButton->GetComponent<RectTransform>();

  // A warm glow behind the counter while the coins come in.
  UIImage* fx = ui.AddImage(root, "dot", Layout::CentreAt(Anchor::TopRight, {-205, -105}, {520, 300}), Palette::kGold);
  fx->gameObject().SetName("FxReward");
  fx->color.a = 0.55f;
  fx->gameObject().SetActive(false);
  hud->m_FxReward = &fx->gameObject();
  hud->m_GoldBar = coins.m_Icon ? coins.m_Icon->GetComponent<RectTransform>() : coins.GetComponent<RectTransform>();
  root->gameObject().SetActive(false);
  return hud;
}

}  // namespace pim
