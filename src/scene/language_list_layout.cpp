// The settings' list of languages: a button per language in its own name, two columns (three on a wide screen).
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/text/language.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/ui_language_list.h"
#include "screens/ui_popup.h"

namespace pim {
namespace {

constexpr Vec2 kPanel{940, 1300};
constexpr Vec2 kWidePanel{1560, 960};
constexpr Vec2 kButton{410, 130};
// Rows a finger's tap area apart (150 units) on a wide screen too.
constexpr Vec2 kWideButton{440, 126};
constexpr float kGap = 24;

}  // namespace

UILanguageList* BuildLanguageList(GameUI& game) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, "UILanguageList", "UILanguageList", kPanel, {}, kWidePanel);
  auto* list = frame.root->gameObject().AddComponent<UILanguageList>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  AddCloseButton(game, frame, "UILanguageList.OnClose")->onClick.AddListener([list] { list->OnClose(); });
  ui.AddText(body, Tr("settings.language"), TextSize::Heading, PopupTitle(-50, 110), Palette::kTextDark);
  list->m_InUse = SpriteLibrary::Get("button_orange");
  list->m_Other = SpriteLibrary::Get("button_blue");
  int n = 0;
  for (const Language& language : Language::All()) {
    if (language.pseudo) continue;
    // Down the columns: two of seven rows, or three of five.
    const int row = n % 7, column = n / 7, wideRow = n % 5, wideColumn = n / 5;
    const Vec2 at{(static_cast<float>(column) - 0.5f) * (kButton.x + kGap), -200 - static_cast<float>(row) * (kButton.y + kGap)};
    const Vec2 wideAt{(static_cast<float>(wideColumn) - 1) * (kWideButton.x + kGap),
                      -190 - static_cast<float>(wideRow) * (kWideButton.y + kGap)};
    const std::string id = std::string("UILanguageList.") + language.tag;
    const Layout portrait = Layout::CentreAt(Anchor::Top, {at.x, at.y - kButton.y / 2}, kButton);
    Button* button = Oriented(ui.AddButton(body, id, std::string(language.ownName), portrait, "button_blue"), portrait,
                              Layout::CentreAt(Anchor::Top, {wideAt.x, wideAt.y - kWideButton.y / 2}, kWideButton));
    const Language* picked = &language;
    button->onClick.AddListener([list, picked] { list->Pick(*picked); });
    list->m_Entries.push_back({picked, button->GetComponent<UIImage>()});
    ++n;
  }
  return list;
}

}  // namespace pim
