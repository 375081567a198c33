// The small popups: the first-play tutorial, the rate-the-game popup and the exit question.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_rule.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/ui_manager.h"
#include "screens/ui_popup.h"
#include "screens/ui_rate.h"
#include "screens/ui_tutorial.h"

namespace pim {

// A card over the HUD's bottom bar (whose controls wait for it anyway), so the board and the stored pieces it
// explains stay in view; the tutorial keeps it on the banner space, or on a wide screen over the top bar.
UITutorial* BuildTutorial(GameUI& game) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, "UITutorial", "UITutorial", {1032, kHudBottomBarHeight});
  frame.popup->m_AvoidBackKey = true;  // the tutorial takes the back key itself, to close with its hints
  if (Transform* dim = frame.root->transform().Find("Dim"))
    if (auto* image = dim->gameObject().GetComponent<UIImage>()) image->color.a = 0.3f;  // the board stays in view
  auto* tutorial = frame.root->gameObject().AddComponent<UITutorial>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  // Over the bottom bar, above the banner; on a wide screen, where the bar's controls join the top bar, over
  // them and the level's title.
  auto* place = body->gameObject().AddComponent<LayoutRule>();
  place->apply = [](RectTransform& card, Vec2 canvas) {
    if (IsLandscape(canvas)) {
      Layout::Row(Anchor::Top, 0, kHudBottomBarHeight, 210, 440).ApplyTo(card);
      return;
    }
    Layout at = Layout::Row(Anchor::Bottom, 0, kHudBottomBarHeight, kHudBarInset, kHudBarInset);
    if (const UIManager* ui = UIManager::Instance()) at.position.y = ui->BannerSpace();
    at.ApplyTo(card);
  };
  Layout::Row(Anchor::Bottom, 0, kHudBottomBarHeight, kHudBarInset, kHudBarInset).ApplyTo(*body);
  tutorial->m_Card = body;
  tutorial->m_CardPlace = place;
  ui.AddText(body, Tr("tutorial.drag"), TextSize::Body, Layout::At(Anchor::Left, {44, 36}, {600, 64}),
             Palette::kTextDark, TextAlign::Left);
  ui.AddText(body, Tr("tutorial.cover"), TextSize::Body, Layout::At(Anchor::Left, {44, -36}, {600, 64}),
             Palette::kTextDark, TextAlign::Left);
  Button* ok = ui.AddButton(body, "UITutorial.OnClose", Tr("tutorial.show_me"), Layout::At(Anchor::Right, {-40, 0}, {300, 150}));
  ok->onClick.AddListener([tutorial] { tutorial->OnClose(); });
  return tutorial;
}

UIRate* BuildRatePopup(GameUI& game) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, "UIRate", "UIRate", {880, 900});
  auto* rate = frame.root->gameObject().AddComponent<UIRate>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  AddCloseButton(game, frame, "UIRate.OnClose")->onClick.AddListener([rate] { rate->OnClose(); });
  rate->m_Title = ui.AddText(body, Tr(UIRate::kTitle), TextSize::Title, PopupTitle(-80, 90), Palette::kTextDark);
  for (int i = 0; i < 5; ++i)
    ui.AddIcon(body, "star", Layout::CentreAt(Anchor::Top, {-300.0f + 150.0f * static_cast<float>(i), -300}, {130, 130}));
  ui.AddText(body, Tr("rate.body"), TextSize::Body, Layout::At(Anchor::Top, {0, -420}, {800, 64}),
             Palette::kTextMuted);
  Button* five = ui.AddButton(body, "UIRate.OnRate5Stars", Tr("rate.five_stars"), Layout::At(Anchor::Bottom, {0, 230}, {560, 150}));
  five->onClick.AddListener([rate] { rate->OnRate5Stars(); });
  Button* later = ui.AddButton(body, "UIRate.OnRate4Stars", Tr("rate.not_now"), Layout::At(Anchor::Bottom, {0, 60}, {560, 140}), "button_grey");
  later->onClick.AddListener([rate] { rate->OnRate4Stars(); });
  return rate;
}

UIPopup* BuildExitPopup(GameUI& game) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, "ExitPopup", "ExitPopup", {860, 620});
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  ui.AddText(body, Tr("exit.title"), TextSize::Title, Layout::At(Anchor::Top, {0, -90}, {700, 90}), Palette::kTextDark);
  ui.AddText(body, Tr("exit.saved"), TextSize::Body, Layout::At(Anchor::Top, {0, -200}, {700, 64}), Palette::kTextMuted);
  UIPopup* popup = frame.popup;
  UIManager* manager = game.manager;
  Button* stay = ui.AddButton(body, "ExitPopup.OnClose", Tr("exit.stay"), Layout::At(Anchor::Bottom, {-190, 60}, {340, 150}));
  stay->onClick.AddListener([popup] { popup->Hide(); });
  Button* leave = ui.AddButton(body, "ExitPopup.OnExit", Tr("exit.leave"), Layout::At(Anchor::Bottom, {190, 60}, {340, 150}), "button_orange");
  leave->onClick.AddListener([manager] { manager->OnExit(); });
  return popup;
}

}  // namespace pim
