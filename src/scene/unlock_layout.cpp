// The two unlock popups: the pack's name, a lock, what it costs, and the Unlock button.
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

// Lays out both unlock popups with one template: the frame comes first, then the popup component
// on its root, then the labels, icons and buttons inside the panel. Button clicks call back into
// that component, and the labels created empty are handed to it through its fields. The classic
// flag picks the wording and positions, and the caller receives the component.
constexpr Vec2 kPanel{880, 1080};

// Popup must offer m_TextTitlte, m_TextPrice, OnClose and OnUnlock. The name also starts the
// button ids, so "UIUnlock" gives "UIUnlock.OnClose" and "UIUnlock.OnUnlock".
template <class Popup>
Popup* BuildUnlock(GameUI& game, const char* name, bool classic) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, name, name, kPanel);
  auto* popup = frame.root->gameObject().AddComponent<Popup>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  const std::string prefix = name;
  // The click listeners hold a bare pointer to the component, so it has to live as long as the
  // buttons.
  AddCloseButton(game, frame, prefix + ".OnClose")->onClick.AddListener([popup] { popup->OnClose(); });
  popup->m_TextTitlte = ui.AddText(body, "", TextSize::Heading, Layout::At(Anchor::Top, {0, -70}, {600, 110}), Palette::kTextDark);
  ui.AddIcon(body, "lock", Layout::CentreAt(Anchor::Top, {0, -300}, {190, 210}));
  if (classic) {
    // The label names the pack whose completion opens this one; the price is always 100.
    ui.AddText(body, "Finish", TextSize::Body, Layout::At(Anchor::Top, {0, -450}, {700, 60}), Palette::kTextMuted);
    popup->m_TextPrice = ui.AddText(body, "", TextSize::Title, Layout::At(Anchor::Top, {0, -510}, {700, 90}), Palette::kTextDark);
    ui.AddText(body, "or unlock it now for", TextSize::Body, Layout::At(Anchor::Top, {0, -610}, {700, 60}), Palette::kTextMuted);
    // The coin is placed by its centre, level with the middle of the price: -680 - 90 / 2 = -725.
    ui.AddIcon(body, "coin", Layout::CentreAt(Anchor::Top, {-80, -725}, {80, 80}));
    ui.AddText(body, "100", TextSize::Title, Layout::At(Anchor::Top, {60, -680}, {160, 90}), Palette::kTextDark, TextAlign::Left);
  } else {
    ui.AddText(body, "Unlock this pack for", TextSize::Body, Layout::At(Anchor::Top, {0, -470}, {700, 60}), Palette::kTextMuted);
    // The same alignment for the larger price: -550 - 110 / 2 = -605.
    ui.AddIcon(body, "coin", Layout::CentreAt(Anchor::Top, {-105, -605}, {90, 90}));
    popup->m_TextPrice = ui.AddText(body, "", TextSize::Heading, Layout::At(Anchor::Top, {70, -550}, {220, 110}), Palette::kTextDark,
                                    TextAlign::Left);
  }
  Button* unlock = ui.AddButton(body, prefix + ".OnUnlock", "Unlock", Layout::At(Anchor::Bottom, {0, 60}, {480, 160}));
  unlock->onClick.AddListener([popup] { popup->OnUnlock(); });
  return popup;
}

}  // namespace

UIUnlock* BuildUnlockPopup(GameUI& game) { return BuildUnlock<UIUnlock>(game, "UIUnlock", false); }

UIUnlockClassic* BuildUnlockClassicPopup(GameUI& game) {
  return BuildUnlock<UIUnlockClassic>(game, "UIUnlockClassic", true);
}

}  // namespace pim
