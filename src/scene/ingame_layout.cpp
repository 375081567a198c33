// The HUD: a top bar with pause and the level label (the coin counter sits beside it), and a bottom bar over
// the banner with restart, hint and watch; the board and the storage area fill the height between the bars.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "puzzle/board.h"
#include "puzzle/game_manager.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_ingame.h"
#include "scene/reward_layouts.h"

namespace pim {
namespace {

constexpr float kTopBarHeight = 210;
constexpr Vec2 kButton{180, 180};

// A round control of the bottom bar with its caption under it.
Button* BarButton(GameUI& game, RectTransform* bar, const char* id, const char* icon, const char* caption, float x,
                  const char* sprite, Label** captionOut = nullptr) {
  Button* button = game.ui.AddIconButton(bar, id, icon, Layout::CentreAt(Anchor::Top, {x, -20 - kButton.y / 2}, kButton), sprite);
  Label* text = game.ui.AddText(bar, caption, TextSize::Caption, Layout::CentreAt(Anchor::Bottom, {x, 24}, {300, 46}));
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
  hud->m_TopBar = top;
  hud->m_MenuButton = ui.AddIconButton(top, "UIIngame.OnMenu", "icon_pause", Layout::At(Anchor::TopLeft, {36, -36}, {140, 140}), "button_blue");
  hud->m_MenuButton->onClick.AddListener([hud] { hud->OnMenu(); });
  Label* level = ui.AddText(top, "", TextSize::Heading, TitleBesideTheCoins());
  level->outline = true;
  hud->m_LevelText = level;
  play.ShowLevelNumberIn(level);

  Layout barLayout = Layout::Row(Anchor::Bottom, 0, kHudBottomBarHeight);
  RectTransform* bottom = ui.AddRect(root, "BottomBar", barLayout);
  hud->m_BottomBar = bottom;
  ui.AddImage(bottom, "panel_dark", Layout::Fill(kHudBarInset, 0, kHudBarInset, 0), Color{1, 1, 1, 0.55f});
  hud->m_RefreshButton = BarButton(game, bottom, "UIIngame.OnRefresh", "icon_restart", "Restart", -330, "button_blue");
  hud->m_RefreshButton->onClick.AddListener([hud] { hud->OnRefresh(); });
  hud->m_HintButton = BarButton(game, bottom, "UIIngame.OnHint", "icon_hint", "Hint  25", 0, "button_orange");
  hud->m_HintButton->onClick.AddListener([hud] { hud->OnHint(); });
  hud->m_WatchCaption.ready = "+25 coins";
  hud->m_WatchButton = BarButton(game, bottom, "UIIngame.OnWatchForHint", "icon_video", hud->m_WatchCaption.ready.c_str(), 330,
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

  hud->m_AnchorTop = play.anchorTop();
  hud->m_AnchorMid = play.anchorMid();
  hud->m_Storage = play.storageBoard() ? &play.storageBoard()->transform() : nullptr;
  root->gameObject().SetActive(false);
  return hud;
}

}  // namespace pim
