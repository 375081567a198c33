// The coin and star counters: a dark pill with its icon and number at the top right; coins have a "+".
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_star_bar.h"
#include "scene/reward_layouts.h"

namespace pim {
namespace {

// Shared by both pills to keep them on one line; negative runs down from the top edge.
constexpr float kTop = -42;
constexpr float kHeight = 126;

// The pill: its rect, its icon (the flight target of the coins) and its number.
struct Pill {
  RectTransform* root = nullptr;
  RectTransform* icon = nullptr;
  Label* number = nullptr;
};

Pill MakePill(GameUI& game, const char* name, const char* icon, Layout layout) {
  UIBuilder& ui = game.ui;
  Pill pill;
  pill.root = ui.AddRect(game.bars, name, layout);
  // Added first, so the icon and number draw over it.
  ui.AddImage(pill.root, "panel_dark", Layout::Fill(), Color{1, 1, 1, 0.9f});
  pill.icon = ui.AddIcon(pill.root, icon, Layout::CentreAt(Anchor::Left, {56, 0}, {96, 96}))->GetComponent<RectTransform>();
  // The icon is 96 wide and centred at 56, so it ends at 104; the left inset of 110 keeps the
  // number 6 clear of it.
  pill.number = ui.AddText(pill.root, "0", TextSize::Title, Layout::Fill(110, 8, 20, 8), Palette::kTextGold, TextAlign::Left);
  pill.number->shadow = true;
  return pill;
}

}  // namespace

UICoinBar* BuildCoinBar(GameUI& game) {
  Pill pill = MakePill(game, "UICoinBar", "coin", Layout::At(Anchor::TopRight, {-30, kTop}, {380, kHeight}));
  auto* bar = pill.root->gameObject().AddComponent<UICoinBar>();
  bar->m_TextCoin = pill.number;
  bar->m_Icon = &pill.icon->gameObject();
  pill.number->GetComponent<RectTransform>()->SetOffsetMax({-132, -8});
  // A drawn plus: the font's "+" is a few pixels high at any size that fits the counter.
  Button* add = game.ui.AddIconButton(pill.root, "UICoinBar.OnAddCoin", "icon_plus", Layout::CentreAt(Anchor::Right, {-66, 0}, {124, 124}));
  add->onClick.AddListener([bar] { bar->OnAddCoin(); });
  pill.root->gameObject().SetActive(false);
  return bar;
}

UIStarBar* BuildStarBar(GameUI& game) {
  // Hung from the left edge, and without a button, so the number keeps the inset from MakePill.
  Pill pill = MakePill(game, "UIStarBar", "star", Layout::At(Anchor::TopLeft, {196, kTop}, {220, kHeight}));
  auto* bar = pill.root->gameObject().AddComponent<UIStarBar>();
  bar->m_TextStar = pill.number;
  // Built hidden; whoever shows the bar must activate it.
  pill.root->gameObject().SetActive(false);
  return bar;
}

}  // namespace pim
