// Pack selection: a back button, the two page tabs with their sliding underline, and two pages of tiles.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/horizontal_scroll_snap.h"
#include "screens/scroll_rect_ex.h"
#include "screens/ui_pack_info.h"
#include "screens/ui_package_select.h"

namespace pim {
namespace {

// Builds the pack selection screen under game.screens and returns its component with the pointers
// it works with filled in. BuildPackageSelect makes the root and the component first, hands over
// the tile template, then adds a two-page pager with one vertical list per page. No tile is
// created here: the lists start empty and the template is the recipe for filling them. The tabs
// talk to the pager's snap component directly, while the back button goes to the screen. Whatever
// moves on a wide screen passes through Oriented with a tall and a wide layout.
constexpr float kTopBar = 200;    // the back button and the counters
constexpr float kPagerTop = 400;  // where the pages begin, below the tabs
// A wide screen is short: the tabs come up closer to the top row and the list begins sooner.
constexpr float kWideTabY = -250, kWidePagerTop = 360;
// The tab's height also sets the underline: lineAt measures from half of it, so a taller tab
// pushes the line down by itself.
constexpr Vec2 kTab{400, 150};
// Shared by the template's root and the grid's cells, so a tile fills its cell exactly.
constexpr Vec2 kTile{1000, 270};

// One tile: the face is the button; the three looks sit on its right.
Template TileTemplate(const UIStyle& style) {
  // The style is captured by value because the lambda is kept inside the template and can run long
  // after this function has returned.
  return Template("PackTile", [style](Scene& scene) {
    UIBuilder ui(scene, style);
    RectTransform* root = ui.AddRect(nullptr, "PackTile", Layout::At(Anchor::Top, {}, kTile));
    auto* info = root->gameObject().AddComponent<UIPackInfo>();
    Button* button = ui.AddControl(root, "ImageFrame", Layout::Fill(), "pack_open");
    button->pressedScale = 0.98f;
    auto* face = button->GetComponent<UIImage>();
    // Texts and looks hang on the button's own rect, not on the tile's root, so they follow the
    // face when it shrinks on a press.
    RectTransform* frame = face->GetComponent<RectTransform>();
    info->m_ButtonImage = face;
    info->m_PackNotComplelted = SpriteLibrary::Get("pack_open");
    info->m_PackComplelted = SpriteLibrary::Get("pack_done");
    info->m_PackDisabled = SpriteLibrary::Get("pack_locked");
    info->m_TextName = ui.AddText(frame, "", TextSize::Title, Layout::At(Anchor::TopLeft, {56, -46}, {560, 96}),
                                  Palette::kTextDark, TextAlign::Left);
    info->m_TextDescription = ui.AddText(frame, "", TextSize::Body, Layout::At(Anchor::BottomLeft, {56, 58}, {560, 60}),
                                         Palette::kTextMuted, TextAlign::Left);

    // The three looks, InComplete, Completed and Locked, are all anchored 50 in from the right
    // edge and all start active. They overlap until all but one are switched off, which is why
    // info gets each of the objects.
    RectTransform* going = ui.AddRect(frame, "InComplete", Layout::At(Anchor::Right, {-50, 0}, {300, 190}));
    info->m_InComplete = &going->gameObject();
    info->m_TextProgression = ui.AddText(going, "0/80", TextSize::Title, Layout::At(Anchor::Top, {0, -10}, {300, 90}),
                                         Palette::kTextDark, TextAlign::Right);
    // Track and fill take the same rectangle; the fill is added second so that it lies over the
    // track. A change to one layout has to be made in the other too.
    ui.AddImage(going, nullptr, Layout::At(Anchor::BottomRight, {0, 40}, {280, 30}), Palette::kPanelShade);
    info->m_ProgressBar = ui.AddImage(going, nullptr, Layout::At(Anchor::BottomRight, {0, 40}, {280, 30}), Palette::kButtonPrimary);
    info->m_ProgressBar->type = UIImage::Type::Filled;

    RectTransform* done = ui.AddRect(frame, "Completed", Layout::At(Anchor::Right, {-50, 0}, {330, 190}));
    info->m_Completed = &done->gameObject();
    info->m_CupImage = &ui.AddIcon(done, "cup", Layout::CentreAt(Anchor::Left, {80, 0}, {150, 150}))->gameObject();
    info->m_TextProgression1 = ui.AddText(done, "80/80", TextSize::Title, Layout::At(Anchor::Right, {0, 0}, {170, 90}),
                                          Palette::kGoldDark, TextAlign::Right);

    RectTransform* locked = ui.AddRect(frame, "Locked", Layout::At(Anchor::Right, {-50, 0}, {300, 190}));
    info->m_Locked = &locked->gameObject();
    ui.AddIcon(locked, "lock", Layout::CentreAt(Anchor::TopRight, {-50, -50}, {90, 100}));
    ui.AddIcon(locked, "coin", Layout::CentreAt(Anchor::BottomRight, {-190, 45}, {64, 64}));
    info->m_TextPrice = ui.AddText(locked, "100", TextSize::Title, Layout::At(Anchor::BottomRight, {0, 8}, {140, 80}),
                                   Palette::kTextDark, TextAlign::Right);
    return &root->gameObject();
  });
}

// A vertical list on one page; sideways drags go on to the pager.
RectTransform* AddPageList(GameUI& game, RectTransform* content, int page, const char* name) {
  UIBuilder& ui = game.ui;
  Layout at;
  // Pinned to the content's left edge and stretched from bottom to top, so the 0 in the size's
  // height means as high as the content. With the pivot on the left, page 0 starts at x 0 and page
  // 1 exactly one kPageWidth further right.
  at.anchorMin = {0, 0};
  at.anchorMax = {0, 1};
  at.pivot = {0, 0.5f};
  at.position = {UIPackageSelect::kPageWidth * static_cast<float>(page), 0};
  at.size = {UIPackageSelect::kPageWidth, 0};
  RectTransform* view = ui.AddRect(content, name, at);
  UIImage* hit = ui.AddImage(view, nullptr, Layout::Fill(), Color{0, 0, 0, 0});
  hit->raycastTarget = true;  // drags between tiles still scroll
  auto* scroll = view->gameObject().AddComponent<ScrollRectEx>();
  scroll->horizontal = false;
  RectTransform* list = ui.AddRect(view, "List", Layout::Row(Anchor::Top, 0, 600));
  auto* grid = list->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = kTile;
  // The gap is what the tile leaves of the pitch, so rows repeat every kTilePitch whatever the
  // tile's height. A pitch below the tile's 270 would make the rows overlap.
  grid->spacing = {0, UIPackageSelect::kTilePitch - kTile.y};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->paddingTop = 30;
  scroll->content = list;
  // The list is returned, not the view around it: the list is what scrolls and what the grid lays
  // out, so tiles belong under it.
  return list;
}

}  // namespace

UIPackageSelect* BuildPackageSelect(GameUI& game) {
  UIBuilder& ui = game.ui;
  RectTransform* root = ui.AddRect(game.screens, "UIPackageSelect", Layout::Fill());
  auto* screen = root->gameObject().AddComponent<UIPackageSelect>();
  screen->m_PackInfoTemplate = TileTemplate(ui.style());

  Button* back = ui.AddIconButton(root, "UIPackageSelect.OnBack", "icon_back", Layout::At(Anchor::TopLeft, {36, -36}, kCornerButton), "button_blue");
  // The listener holds a plain pointer to the screen. Button and screen component sit under the
  // same root, so they come and go together.
  back->onClick.AddListener([screen] { screen->OnBack(); });
  // Between the star counter (220 wide, 196 in) and the coin counter.
  ui.AddText(root, Tr("packs.title"), TextSize::Heading, Layout::Row(Anchor::Top, -51, 110, 426, 430));

  // The pager: exactly one page wide, so a wide screen never shows two pages at once.
  RectTransform* pager = Oriented(ui.AddRect(root, "Pager", Layout::Column(Anchor::Center, 0, UIPackageSelect::kPageWidth, 0, kPagerTop)),
                                  Layout::Column(Anchor::Center, 0, UIPackageSelect::kPageWidth, 0, kPagerTop),
                                  Layout::Column(Anchor::Center, 0, UIPackageSelect::kPageWidth, 0, kWidePagerTop));
  // The page count has to agree with the rest of the function: AddPageList is called for pages 0
  // and 1, and there is one tab for each.
  HorizontalScrollSnap* snap = AddPages(game, pager, UIPackageSelect::kPageWidth, 2);
  RectTransform* content = snap->ScreensContainer;
  screen->m_ScrollSnap = snap;
  screen->m_Content = content;
  RectTransform* classic = AddPageList(game, content, 0, "ClassicPage");
  RectTransform* premium = AddPageList(game, content, 1, "PremiumPage");
  screen->m_Page1Content = &classic->gameObject();
  screen->m_Page2Contect = &premium->gameObject();
  // Kept in page order, so the index here is the page number given to AddPageList.
  screen->m_SubContent = {classic, premium};

  // Tabs: each glides to its page; the underline follows the pages as they move.
  const float tabY = -kTopBar - 75;
  // The tab's centre lies at -200 - 75 = -275, which puts its top edge right at the end of the top
  // bar and its lower edge at -350, 50 above the pages. On a wide screen the centre is -250, the
  // lower edge -325 and the pages begin at 360.
  auto tabAt = [](float x, float y) { return Layout::CentreAt(Anchor::Top, {x, y}, kTab); };
  Button* classicTab = Oriented(ui.AddButton(root, "UIPackageSelect.OnBackScreen", Tr("packs.classic"), tabAt(-230, tabY), "button_blue"),
                                tabAt(-230, tabY), tabAt(-230, kWideTabY));
  // A step back or forward is enough to pick a page only because there are two of them; with a
  // third page the tabs would need to name their target.
  classicTab->onClick.AddListener([snap] { snap->OnBackScreen(); });
  Button* premiumTab = Oriented(ui.AddButton(root, "UIPackageSelect.OnNextScreen", Tr("packs.premium"), tabAt(230, tabY), "button_orange"),
                                tabAt(230, tabY), tabAt(230, kWideTabY));
  premiumTab->onClick.AddListener([snap] { snap->OnNextScreen(); });
  // The underline's ends, under the tabs; the line keeps its height as it slides between them.
  auto lineAt = [](float x, float y, Vec2 size) { return Layout::CentreAt(Anchor::Top, {x, y - kTab.y / 2 - 13}, size); };
  // The ends are bare rects without an image; only their positions count. For the tall layout
  // lineAt gives -275 - 75 - 13 = -363, which is 13 below the tab's lower edge; the wide one gives
  // -338.
  screen->m_LeftAnchor = Oriented(ui.AddRect(root, "LeftAnchor", lineAt(-230, tabY, {10, 10})), lineAt(-230, tabY, {10, 10}),
                                  lineAt(-230, kWideTabY, {10, 10}));
  screen->m_RightANchor = Oriented(ui.AddRect(root, "RightAnchor", lineAt(230, tabY, {10, 10})), lineAt(230, tabY, {10, 10}),
                                   lineAt(230, kWideTabY, {10, 10}));
  // Starts on the left end, under the classic tab, with the same lineAt formula as the two
  // anchors. A different height here would make the line jump when it first takes an anchor's
  // position.
  UIImage* line = ui.AddImage(root, "white", lineAt(-230, tabY, {300, 12}), Palette::kGold);
  screen->m_WhiteDot = Oriented(line, lineAt(-230, tabY, {300, 12}), lineAt(-230, kWideTabY, {300, 12}))->GetComponent<RectTransform>();
  // Only the root is switched off, so the children keep their own active state and appear with it.
  root->gameObject().SetActive(false);
  return screen;
}

}  // namespace pim
