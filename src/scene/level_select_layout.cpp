// Level selection: the pack's name, four pages of twenty level buttons, page dots and arrows; on a wide screen
// the arrows stand beside the page.
#include <string>

#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_rule.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/horizontal_scroll_snap.h"
#include "screens/ui_level_button.h"
#include "screens/ui_level_select.h"

namespace pim {
namespace {

constexpr int kPages = 4;
constexpr float kPagerTop = 230;  // below the back button and the pack's name
constexpr float kPagerBottom = 260;  // the dots and arrows below the pages
constexpr Vec2 kCell{200, 200};
// A wide screen is short: a page holds five columns of four smaller buttons, the arrows stand beside it and
// the dots under it.
constexpr float kWidePagerTop = 205, kWidePagerBottom = 105;
constexpr Vec2 kWideCell{170, 170};
constexpr float kWideArrowX = 650;

// A page of twenty buttons: four columns of five, or five of four on a wide screen.
void ShapePage(RectTransform& page, Vec2 canvas) {
  auto* grid = page.gameObject().GetComponent<GridLayoutGroup>();
  if (!grid) return;
  const bool wide = IsLandscape(canvas);
  grid->cellSize = wide ? kWideCell : kCell;
  grid->spacing = wide ? Vec2{30, 26} : Vec2{40, 36};
  grid->constraintCount = wide ? 5 : 4;
  page.sizeDelta = wide ? Vec2{970, 758} : Vec2{920, 1144};
}

// The style is captured by value, so the template keeps its own copy and can build buttons after
// the caller's UIBuilder is gone. A run makes a parentless root, puts a UILevelButton on it, fills
// in its fields and returns the root's game object.
Template ButtonTemplate(const UIStyle& style) {
  return Template("LevelButton", [style](Scene& scene) {
    UIBuilder ui(scene, style);
    RectTransform* root = ui.AddRect(nullptr, "Level", Layout::At(Anchor::Center, {}, kCell));
    auto* level = root->gameObject().AddComponent<UILevelButton>();
    Button* button = ui.AddControl(root, "LevelButton", Layout::Fill(), "button_orange");
    button->disabledColor = Color::White();  // the locked face says it already
    auto* face = button->GetComponent<UIImage>();
    RectTransform* frame = face->GetComponent<RectTransform>();
    // The sprite the control starts with is just a first look: the component holds this image
    // together with the enabled, disabled and completed sprites, so the face can be swapped
    // without rebuilding the button.
    level->m_ButtonImage = face;
    level->m_Button = button;
    level->m_ImageEnabled = SpriteLibrary::Get("button_orange");
    level->m_ImageDisabled = SpriteLibrary::Get("button_grey");
    level->m_ImageCompleted = SpriteLibrary::Get("button_green");
    level->m_TextLevel = ui.AddText(frame, "1", TextSize::Heading, Layout::Fill(10, 26, 10, 10));
    level->m_TextLevel->shadow = true;
    level->m_TextLevel->shadowOffset = {0, -4};
    level->m_TextLevel->shadowColor = {0, 0, 0, 0.25f};
    // Star and lock are kept as game objects rather than images, so each can be switched on or off
    // as a whole. Both are children of the face, not of the root.
    level->m_StarImage = &ui.AddIcon(frame, "star", Layout::CentreAt(Anchor::TopRight, {-26, -26}, {72, 72}))->gameObject();
    level->m_LockImage = &ui.AddIcon(frame, "lock", Layout::CentreAt(Anchor::Center, {0, 10}, {84, 94}))->gameObject();
    return &root->gameObject();
  });
}

}  // namespace

UILevelSelect* BuildLevelSelect(GameUI& game) {
  UIBuilder& ui = game.ui;
  RectTransform* root = ui.AddRect(game.screens, "UILevelSelect", Layout::Fill());
  auto* screen = root->gameObject().AddComponent<UILevelSelect>();
  screen->m_LevelButtonTemplate = ButtonTemplate(ui.style());

  Button* back = ui.AddIconButton(root, "UILevelSelect.OnBack", "icon_back", Layout::At(Anchor::TopLeft, {36, -36}, kCornerButton), "button_blue");
  back->onClick.AddListener([screen] { screen->OnBack(); });
  screen->m_PackName = ui.AddText(root, "", TextSize::Heading, TitleBesideTheCoins());  // the pack shown

  RectTransform* pager =
      Oriented(ui.AddRect(root, "Pager", Layout::Column(Anchor::Center, 0, UILevelSelect::kPageWidth, kPagerBottom, kPagerTop)),
               Layout::Column(Anchor::Center, 0, UILevelSelect::kPageWidth, kPagerBottom, kPagerTop),
               Layout::Column(Anchor::Center, 0, UILevelSelect::kPageWidth, kWidePagerBottom, kWidePagerTop));
  UIImage* hit = ui.AddImage(pager, nullptr, Layout::Fill(), Color{0, 0, 0, 0});
  hit->raycastTarget = true;
  HorizontalScrollSnap* snap = AddPages(game, pager, UILevelSelect::kPageWidth, kPages);
  RectTransform* content = snap->ScreensContainer;
  screen->m_ScrollSnap = snap;
  screen->m_Content = content;
  for (int page = 0; page < kPages; ++page) {
    Layout at = Layout::CentreAt(Anchor::Left, {UILevelSelect::kPageWidth * (static_cast<float>(page) + 0.5f), 0}, {920, 1144});
    RectTransform* grid = ui.AddRect(content, "Page " + std::to_string(page + 1), at);
    // Shaped before the grid places the buttons on each walk.
    grid->gameObject().AddComponent<LayoutRule>()->apply = ShapePage;
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = kCell;
    layout->spacing = {40, 36};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 4;
    screen->m_PageTransforms.push_back(&grid->gameObject());
  }

  // Dots under the pages, the white one sliding with them; arrows for a mouse.
  RectTransform* dots = Oriented(ui.AddRect(root, "Dots", Layout::At(Anchor::Bottom, {0, 80}, {600, 140})),
                                 Layout::At(Anchor::Bottom, {0, 80}, {600, 140}), Layout::At(Anchor::Bottom, {0, 0}, {600, 100}));
  const float gap = 70, first = -gap * (kPages - 1) * 0.5f;
  for (int page = 0; page < kPages; ++page)
    ui.AddImage(dots, "dot", Layout::CentreAt(Anchor::Center, {first + gap * static_cast<float>(page), 0}, {44, 44}), Palette::kTextMuted);
  screen->m_LeftAnchor = ui.AddRect(dots, "LeftAnchor", Layout::CentreAt(Anchor::Center, {first, 0}, {10, 10}));
  screen->m_RightANchor = ui.AddRect(dots, "RightAnchor", Layout::CentreAt(Anchor::Center, {-first, 0}, {10, 10}));
  screen->m_WhiteDot = ui.AddImage(dots, "dot", Layout::CentreAt(Anchor::Center, {first, 0}, {60, 60}))->GetComponent<RectTransform>();
  const Layout previousAt = Layout::CentreAt(Anchor::Bottom, {-400, 150}, kCornerButton);
  Button* previous = Oriented(ui.AddIconButton(root, "UILevelSelect.OnBackScreen", "icon_back", previousAt, "button_blue"), previousAt,
                              Layout::CentreAt(Anchor::Center, {-kWideArrowX, (kWidePagerBottom - kWidePagerTop) / 2}, kCornerButton));
  previous->onClick.AddListener([snap] { snap->OnBackScreen(); });
  const Layout nextAt = Layout::CentreAt(Anchor::Bottom, {400, 150}, kCornerButton);
  Button* next = Oriented(ui.AddIconButton(root, "UILevelSelect.OnNextScreen", "icon_back", nextAt, "button_blue"), nextAt,
                          Layout::CentreAt(Anchor::Center, {kWideArrowX, (kWidePagerBottom - kWidePagerTop) / 2}, kCornerButton));
  next->onClick.AddListener([snap] { snap->OnNextScreen(); });
  // The same arrow, turned to point ahead.
  if (next->transform().childCount() > 0) next->transform().GetChild(0)->SetLocalEulerAngles({0, 0, 180});
  root->gameObject().SetActive(false);
  return screen;
}

}  // namespace pim
