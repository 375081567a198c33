// The two unlock popups: the pack's name, a lock, what it costs, and the Unlock button.
#include <string>

#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/ui_unlock.h"

namespace pim {
namespace {

// Builds both popups from one template, since they share the frame, title, lock and buttons and
// differ in the lines about the price. Each element gets a portrait place, measured from the
// panel's top or bottom edge, and a wide one, mostly measured from its centre; Oriented takes the
// pair. The popup component receives the title and price labels, which start empty, and the
// presses of both buttons.
constexpr Vec2 kPanel{880, 1080};
// On a wide screen the lock stands left of the price and the button.
constexpr Vec2 kWidePanel{1400, 800};
constexpr float kWideRightX = 200;

// A label at its portrait place (from the panel's top) and its wide one (from the wide panel's centre).
Label* Text(UIBuilder& ui, RectTransform* body, const LocalText& text, TextSize size, const Layout& at, Vec2 wideCentre,
            Color color, TextAlign align = TextAlign::Center) {
  // The portrait layout is needed twice, to create the label and as the upright half of the pair;
  // the wide layout takes only its size.
  return Oriented(ui.AddText(body, text, size, at, color, align), at, Layout::CentreAt(Anchor::Center, wideCentre, at.size));
}

// Popup must offer m_TextTitlte, m_TextPrice, OnClose and OnUnlock. The classic flag is tested at
// run time, so both branches must compile for either type.
template <class Popup>
Popup* BuildUnlock(GameUI& game, const char* name, bool classic) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, name, name, kPanel, {}, kWidePanel);
  auto* popup = frame.root->gameObject().AddComponent<Popup>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  const std::string prefix = name;
  AddCloseButton(game, frame, prefix + ".OnClose")->onClick.AddListener([popup] { popup->OnClose(); });
  popup->m_TextTitlte = Oriented(ui.AddText(body, "", TextSize::Heading, PopupTitle(-70, 110), Palette::kTextDark), PopupTitle(-70, 110),
                                 Layout::At(Anchor::Top, {0, -50}, {900, 110}));
  Oriented(ui.AddIcon(body, "lock", Layout::CentreAt(Anchor::Top, {0, -300}, {190, 210})),
           Layout::CentreAt(Anchor::Top, {0, -300}, {190, 210}), Layout::CentreAt(Anchor::Center, {-380, -40}, {190, 210}));
  const float x = kWideRightX;
  if (classic) {
    // The label names the pack whose completion opens this one; the price is always 100.
    Text(ui, body, Tr("unlock.finish_first"), TextSize::Body, Layout::At(Anchor::Top, {0, -450}, {700, 60}), {x, 200}, Palette::kTextMuted);
    popup->m_TextPrice = Text(ui, body, {}, TextSize::Title, Layout::At(Anchor::Top, {0, -510}, {700, 90}), {x, 125}, Palette::kTextDark);
    Text(ui, body, Tr("unlock.or_now"), TextSize::Body, Layout::At(Anchor::Top, {0, -610}, {700, 60}), {x, 45}, Palette::kTextMuted);
    Oriented(ui.AddIcon(body, "coin", Layout::CentreAt(Anchor::Top, {-80, -725}, {80, 80})),
             Layout::CentreAt(Anchor::Top, {-80, -725}, {80, 80}), Layout::CentreAt(Anchor::Center, {x - 80, -40}, {80, 80}));
    // At hangs the label by its top edge while CentreAt places the coin by its middle: -680 - 90 /
    // 2 = -725 puts them on one line. The label's left edge, 60 - 80 = -20, leaves a gap of 20
    // after the coin's right edge at -40.
    Text(ui, body, LocalNumber(100), TextSize::Title, Layout::At(Anchor::Top, {60, -680}, {160, 90}), {x + 60, -40}, Palette::kTextDark,
         TextAlign::Left);
  } else {
    Text(ui, body, Tr("unlock.pack_for"), TextSize::Body, Layout::At(Anchor::Top, {0, -470}, {700, 60}), {x, 140}, Palette::kTextMuted);
    Oriented(ui.AddIcon(body, "coin", Layout::CentreAt(Anchor::Top, {-105, -605}, {90, 90})),
             Layout::CentreAt(Anchor::Top, {-105, -605}, {90, 90}), Layout::CentreAt(Anchor::Center, {x - 105, 25}, {90, 90}));
    popup->m_TextPrice = Text(ui, body, {}, TextSize::Heading, Layout::At(Anchor::Top, {70, -550}, {220, 110}), {x + 70, 25},
                              Palette::kTextDark, TextAlign::Left);
  }
  Button* unlock = Oriented(ui.AddButton(body, prefix + ".OnUnlock", Tr("unlock.unlock"), Layout::At(Anchor::Bottom, {0, 60}, {480, 160})),
                            Layout::At(Anchor::Bottom, {0, 60}, {480, 160}), Layout::CentreAt(Anchor::Center, {x, -210}, {480, 160}));
  unlock->onClick.AddListener([popup] { popup->OnUnlock(); });
  return popup;
}

}  // namespace

UIUnlock* BuildUnlockPopup(GameUI& game) { return BuildUnlock<UIUnlock>(game, "UIUnlock", false); }

UIUnlockClassic* BuildUnlockClassicPopup(GameUI& game) {
  return BuildUnlock<UIUnlockClassic>(game, "UIUnlockClassic", true);
}

}  // namespace pim
