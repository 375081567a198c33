// The main menu: the game's name over a little triangle of pieces, Play, and a bar of three buttons; on a
// wide screen the name and the mark stand beside Play and the bar.
#include <string>

#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/ui_main_menu.h"

namespace pim {
namespace {

// On a wide screen the name and its mark stand left of the middle, Play and the bar right of it.
constexpr float kWideColumn = 480;

// Nine triangles in three rows, one colour each: the game's mark.
void AddMark(GameUI& game, RectTransform* parent) {
  RectTransform* mark = Oriented(game.ui.AddRect(parent, "Mark", Layout::At(Anchor::Top, {0, -260}, {480, 420})),
                                 Layout::At(Anchor::Top, {0, -260}, {480, 420}),
                                 Layout::CentreAt(Anchor::Center, {-kWideColumn, 150}, {480, 420}));
  constexpr float w = 160, h = 138.6f;
  const int colours[] = {0, 6, 2, 4, 9, 1, 5, 8, 3};
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 2 * row + 1; ++col, ++n) {
      if (n >= 9) break;
      const bool up = col % 2 == 0;
      const float x = (static_cast<float>(col) - static_cast<float>(row)) * w * 0.5f;
      const float y = -static_cast<float>(row) * h;
      const std::string sprite = "tile_" + std::to_string(2 * colours[n] + (up ? 0 : 1));
      game.ui.AddIcon(mark, sprite.c_str(), Layout::At(Anchor::Top, {x, y}, {w, h}));
    }
  }
}

}  // namespace

UIMainMenu* BuildMainMenu(GameUI& game) {
  UIBuilder& ui = game.ui;
  RectTransform* root = ui.AddRect(game.screens, "UIMainMenu", Layout::Fill());
  auto* menu = root->gameObject().AddComponent<UIMainMenu>();

  AddMark(game, root);
  Label* title = Oriented(ui.AddText(root, Tr("menu.title"), TextSize::Heading, Layout::At(Anchor::Top, {0, -720}, {900, 190})),
                          Layout::At(Anchor::Top, {0, -720}, {900, 190}), Layout::CentreAt(Anchor::Center, {-kWideColumn, -195}, {900, 190}));
  title->fontSize = 170;
  title->shadow = true;
  title->shadowOffset = {0, -8};
  Oriented(ui.AddText(root, Tr("menu.tagline"), TextSize::Body, Layout::At(Anchor::Top, {0, -905}, {900, 70}),
                      Palette::kTextGold),
           Layout::At(Anchor::Top, {0, -905}, {900, 70}), Layout::CentreAt(Anchor::Center, {-kWideColumn, -320}, {900, 70}));

  Button* play = Oriented(ui.AddButton(root, "UIMainMenu.OnPlay", Tr("menu.play"), Layout::CentreAt(Anchor::Center, {0, -250}, {620, 200})),
                          Layout::CentreAt(Anchor::Center, {0, -250}, {620, 200}),
                          Layout::CentreAt(Anchor::Center, {kWideColumn, 130}, {620, 200}));
  play->gameObject().GetComponentInChildren<Label>()->fontSize = 96;
  play->onClick.AddListener([menu] { menu->OnPlay(); });

  // The bar stays above the banner with the screen it is on.
  menu->m_BottomBar = Oriented(ui.AddRect(root, "BottomBar", Layout::At(Anchor::Bottom, {0, 120}, {900, 200})),
                               Layout::At(Anchor::Bottom, {0, 120}, {900, 200}),
                               Layout::CentreAt(Anchor::Center, {kWideColumn, -190}, {900, 200}));
  struct Entry {
    const char* id;
    const char* icon;
    const char* caption;  // the key of its text
    const char* sprite;
    void (UIMainMenu::*handler)();
  };
  const Entry entries[] = {{"UIMainMenu.OnSetting", "icon_settings", "menu.settings", "button_blue", &UIMainMenu::OnSetting},
                           {"UIMainMenu.OnRate", "star", "menu.rate", "button_orange", &UIMainMenu::OnRate},
                           {"UIMainMenu.OnShop", "icon_shop", "menu.free_coins", "button_green", &UIMainMenu::OnShop}};
  float x = -300;
  for (const Entry& e : entries) {
    Button* b = ui.AddIconButton(menu->m_BottomBar, e.id, e.icon, Layout::CentreAt(Anchor::Center, {x, 40}, {170, 150}), e.sprite);
    auto handler = e.handler;
    b->onClick.AddListener([menu, handler] { (menu->*handler)(); });
    ui.AddText(menu->m_BottomBar, Tr(e.caption), TextSize::Caption, Layout::CentreAt(Anchor::Center, {x, -62}, {280, 50}),
               Palette::kTextMuted);
    x += 300;
  }
  return menu;
}

}  // namespace pim
