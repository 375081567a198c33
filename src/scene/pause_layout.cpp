// The settings and pause panel: a title, four switches in a column (two columns on a wide screen), and the
// buttons of its role.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/ui_panel_pause.h"
#include "screens/ui_popup.h"

namespace pim {
namespace {

// Builds one popup in either of two roles, picked by pauseRole. Both share the title, the close
// button and four switches; the pause role then ends in the levels and resume buttons, the
// settings role in the language row and a done button. BuildPausePanel starts from the frame of
// MakePopup, puts a UIPanelPause on its root and walks a table of Switch rows that name the
// handler to call and the panel members to fill. Tall positions are stepped down row by row, wide
// ones come from the small column and row tables.
constexpr Vec2 kPanel{900, 1300};
// The settings role has a fifth row, the language.
constexpr Vec2 kSettingsPanel{900, 1500};
// On a wide screen the four switches stand in two columns of two.
constexpr Vec2 kWidePanel{1500, 900};
// Left edges of the switch buttons. A caption starts 210 further on and is 440 wide, so the first
// column ends at 90 + 210 + 440 = 740, short of 800, and the second at 1450, inside the 1500 of
// the panel.
constexpr float kWideColumns[] = {90, 800};
constexpr float kWideRows[] = {-190, -400};

// One table row. The member pointers name fields and a method of UIPanelPause without an object;
// the loop joins them to the panel with ->*, so one piece of code wires every switch.
struct Switch {
  const char* id;
  const char* icon;
  void (UIPanelPause::*handler)();
  UIImage* UIPanelPause::*face;
  Label* UIPanelPause::*caption;
  UIPanelPause::Faces UIPanelPause::*faces;
};

}  // namespace

UIPanelPause* BuildPausePanel(GameUI& game, bool pauseRole) {
  UIBuilder& ui = game.ui;
  const char* name = pauseRole ? "UIPanelPause:pause" : "UIPanelPause:setting";
  // The names and the tall size depend on the role; the wide size is the same for both.
  PopupFrame frame = MakePopup(game, pauseRole ? "PausePanel" : "SettingPanel", name, pauseRole ? kPanel : kSettingsPanel, {},
                               kWidePanel);
  auto* panel = frame.root->gameObject().AddComponent<UIPanelPause>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  panel->m_TextTitle = ui.AddText(body, "", TextSize::Heading, PopupTitle(-50, 110), Palette::kTextDark);
  // The role is set once m_TextTitle exists but before the switches are made, so SetAsPause and
  // SetAsSetting run while the members for the switches and the language are not yet filled in
  // here.
  if (pauseRole) panel->SetAsPause();
  else panel->SetAsSetting();
  // AddCloseButton has already added a listener that hides the popup, so only the panel's own
  // OnClose is added.
  AddCloseButton(game, frame, "UIPanelPause.OnClose")->onClick.AddListener([panel] { panel->OnClose(); });

  // The order counts: grey is the first field, green the second. All four switches get the same
  // pair.
  const UIPanelPause::Faces faces = {SpriteLibrary::Get("button_grey"), SpriteLibrary::Get("button_green")};
  const Switch switches[] = {
      {"UIPanelPause.OnSound", "icon_sound", &UIPanelPause::OnSound, &UIPanelPause::m_ButtonSound, &UIPanelPause::m_TextSound,
       &UIPanelPause::m_SoundSprite},
      {"UIPanelPause.OnMusic", "icon_music", &UIPanelPause::OnMusic, &UIPanelPause::m_ButtonMusic, &UIPanelPause::m_TextMusic,
       &UIPanelPause::m_MusicSprite},
      {"UIPanelPause.OnNoti", "icon_notifications", &UIPanelPause::OnNoti, &UIPanelPause::m_ButtonNoti,
       &UIPanelPause::m_TextNoti, &UIPanelPause::m_NotiSprite},
      {"UIPanelPause.OnSymbols", "icon_symbols", &UIPanelPause::OnSymbols, &UIPanelPause::m_ButtonSymbols,
       &UIPanelPause::m_TextSymbols, &UIPanelPause::m_SymbolSprite},
  };
  float y = -200;
  int n = 0;
  for (const Switch& s : switches) {
    // The remainder picks the column and the quotient the row: n = 2 gives column 0, row 1, so
    // (90, -400). A fifth switch would read past the end of kWideRows.
    const Vec2 wide{kWideColumns[n % 2], kWideRows[n / 2]};
    const Layout at = Layout::At(Anchor::TopLeft, {110, y}, {170, 170});
    Button* button = Oriented(ui.AddIconButton(body, s.id, s.icon, at, "button_green"), at,
                              Layout::At(Anchor::TopLeft, wide, {170, 170}));
    // Copied out because s refers to a local table that is gone by the time the button is clicked.
    auto handler = s.handler;
    button->onClick.AddListener([panel, handler] { (panel->*handler)(); });
    panel->*(s.face) = button->GetComponent<UIImage>();
    panel->*(s.faces) = faces;
    // The 100-high caption is centred on the 170-high button: (170 - 100) / 2 = 35 down.
    const Layout captionAt = Layout::At(Anchor::TopLeft, {330, y - 35}, {480, 100});
    panel->*(s.caption) = Oriented(ui.AddText(body, "", TextSize::Title, captionAt, Palette::kTextDark, TextAlign::Left),
                                   captionAt, Layout::At(Anchor::TopLeft, {wide.x + 210, wide.y - 35}, {440, 100}));
    y -= 200;
    ++n;
  }
  // Whatever role, the symbol switch says what it is for.
  const Layout whyAt = Layout::At(Anchor::TopLeft, {330, y + 200 - 128}, {520, 50});
  // The loop has stepped y on to -1000, so adding 200 goes back to the last switch at -800 and the
  // line lands at -928. This holds only while the symbol switch stays last in the table; the wide
  // layout likewise uses column 1, row 1.
  Oriented(ui.AddText(body, Tr("settings.symbols_why"), TextSize::Caption, whyAt, Palette::kTextMuted, TextAlign::Left), whyAt,
           Layout::At(Anchor::TopLeft, {kWideColumns[1] + 210, kWideRows[1] - 128}, {480, 50}));

  UIPopup* popup = frame.popup;
  if (pauseRole) {
    Button* levels = Oriented(ui.AddButton(body, "UIPanelPause.OnBackToLevel", Tr("pause.levels"), Layout::At(Anchor::Bottom, {-200, 60}, {360, 150}),
                                           "button_orange"),
                              Layout::At(Anchor::Bottom, {-200, 60}, {360, 150}), Layout::At(Anchor::Bottom, {-240, 60}, {400, 150}));
    levels->onClick.AddListener([panel] { panel->OnBackToLevel(); });
    Button* resume = Oriented(ui.AddButton(body, "UIPanelPause.OnResume", Tr("pause.resume"), Layout::At(Anchor::Bottom, {200, 60}, {360, 150})),
                              Layout::At(Anchor::Bottom, {200, 60}, {360, 150}), Layout::At(Anchor::Bottom, {240, 60}, {400, 150}));
    // A button from AddButton hides nothing by itself, so this listener has to call Hide as well
    // as OnClose.
    resume->onClick.AddListener([panel, popup] {
      panel->OnClose();
      popup->Hide();
    });
  } else {
    // The language in use, in its own name, with what the row is for beneath; on a wide screen in the
    // bottom-left corner, with Done beside it.
    const float row = -1000, wideRow = -kWidePanel.y + 50 + 170;
    // The tall row is the next step of 200 after the last switch. The wide one is -900 + 50 + 170
    // = -680, which leaves 50 between the button's lower edge and the panel's.
    const Layout languageAt = Layout::At(Anchor::TopLeft, {110, row}, {170, 170});
    Button* language = Oriented(ui.AddIconButton(body, "UIPanelPause.OnLanguage", "icon_language", languageAt, "button_blue"),
                                languageAt, Layout::At(Anchor::TopLeft, {kWideColumns[0], wideRow}, {170, 170}));
    language->onClick.AddListener([panel] { panel->OnLanguage(); });
    const Layout nameAt = Layout::At(Anchor::TopLeft, {330, row - 35}, {480, 100});
    // Filled in for the settings role only; the pause role builds no language row.
    panel->m_TextLanguage = Oriented(ui.AddText(body, "", TextSize::Title, nameAt, Palette::kTextDark, TextAlign::Left), nameAt,
                                     Layout::At(Anchor::TopLeft, {kWideColumns[0] + 210, wideRow - 35}, {440, 100}));
    const Layout whatAt = Layout::At(Anchor::TopLeft, {330, row - 128}, {520, 50});
    Oriented(ui.AddText(body, Tr("settings.language"), TextSize::Caption, whatAt, Palette::kTextMuted, TextAlign::Left), whatAt,
             Layout::At(Anchor::TopLeft, {kWideColumns[0] + 210, wideRow - 128}, {440, 50}));
    const Layout doneAt = Layout::At(Anchor::Bottom, {0, 60}, {420, 150});
    // The wide inset of 90 on the right mirrors the language button's 90 on the left.
    Button* done = Oriented(ui.AddButton(body, "UIPanelPause.OnDone", Tr("settings.done"), doneAt), doneAt,
                            Layout::At(Anchor::BottomRight, {-90, 60}, {420, 150}));
    done->onClick.AddListener([panel, popup] {
      panel->OnClose();
      popup->Hide();
    });
  }
  return panel;
}

}  // namespace pim
