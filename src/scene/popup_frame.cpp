// The popups' shared frame: backdrop, panel, appear and disappear animation, and the close button.
#include <memory>

#include "platform/core/scene.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/game_ui.h"
#include "screens/ui_popup.h"

namespace pim {

// Gives the popups a common frame and common motion. MakePopup builds the root with its dim
// backdrop, panel, animator and UIPopup, and AddCloseButton puts a button on that panel which
// calls Hide. MakePopupController supplies the appear, idle and closing states; addToAppear may
// extend the appear clip and may be left empty. The scale keys find the panel by the name "Panel",
// so that name has to stay the same in the clips and in MakePopup.
std::shared_ptr<const AnimatorController> MakePopupController(const std::function<void(AnimationClip&)>& addToAppear) {
  auto appear = std::make_shared<AnimationClip>();
  // OutBack swings a little past full size before it settles. The fade is over at 0.18, so that
  // swing is seen fully opaque.
  appear->Key("Panel", AnimProperty::Scale, 0, 0.6f, Ease::OutBack).Key("Panel", AnimProperty::Scale, 0.3f, 1);
  appear->Key("", AnimProperty::Alpha, 0, 0, Ease::OutQuad).Key("", AnimProperty::Alpha, 0.18f, 1);
  if (addToAppear) addToAppear(*appear);
  auto idle = std::make_shared<AnimationClip>();
  idle->Key("", AnimProperty::Alpha, 0, 1);
  auto disappear = std::make_shared<AnimationClip>();
  disappear->Key("Panel", AnimProperty::Scale, 0, 1, Ease::InBack).Key("Panel", AnimProperty::Scale, 0.22f, 0.7f);
  disappear->Key("", AnimProperty::Alpha, 0, 1, Ease::InQuad).Key("", AnimProperty::Alpha, 0.22f, 0);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("PanelAppear", appear).AddState("Idle", idle).AddState(UIPopup::kClosingState, disappear);
  c->defaultState = "PanelAppear";
  c->AddTransition("PanelAppear", "Idle", "", 1);
  // From any state, so a popup can be told to hide while it is still appearing.
  c->AddAnyStateTransition(UIPopup::kClosingState, UIPopup::kHideTrigger);
  return c;
}


PopupFrame MakePopup(GameUI& game, const std::string& name, const std::string& reportName, Vec2 panelSize, Vec2 panelOffset,
                     Vec2 landscapeSize) {
  PopupFrame frame;
  frame.root = game.ui.AddRect(game.popups, name, Layout::Fill());
  GameObject& object = frame.root->gameObject();
  frame.group = object.AddComponent<CanvasGroup>();
  UIImage* dim = game.ui.AddImage(frame.root, nullptr, Layout::Fill(), Color{0.03f, 0.04f, 0.1f, 0.62f});
  dim->gameObject().SetName("Dim");
  dim->raycastTarget = true;  // nothing under an open popup can be tapped
  frame.panel = game.ui.AddPanel(frame.root, "Panel", Layout::At(Anchor::Center, panelOffset, panelSize));
  // A width of 0 or less means no wide layout. The wide panel is centred and drops panelOffset.
  if (landscapeSize.x > 0)
    Oriented(frame.panel, Layout::At(Anchor::Center, panelOffset, panelSize), Layout::At(Anchor::Center, {}, landscapeSize));
  frame.animator = object.AddComponent<Animator>();
  // One controller for every plain popup.
  static const std::shared_ptr<const AnimatorController> shared = MakePopupController();
  // A caller may set another controller afterwards, as the result panel does.
  frame.animator->SetController(shared);
  frame.popup = object.AddComponent<UIPopup>();
  frame.popup->m_ReportName = reportName;
  // Callers go on adding content while the popup is inactive.
  object.SetActive(false);
  return frame;
}

Button* AddCloseButton(GameUI& game, const PopupFrame& frame, const std::string& id) {
  RectTransform* panel = frame.panel->GetComponent<RectTransform>();
  Button* close = game.ui.AddIconButton(panel, id, "icon_close", Layout::At(Anchor::TopRight, {-kCloseButtonInset, -kCloseButtonInset}, {kCloseButtonSide, kCloseButtonSide}), "button_orange");
  // The pointer is taken out of the frame because the listener outlives the frame reference.
  UIPopup* popup = frame.popup;
  close->onClick.AddListener([popup] { popup->Hide(); });
  return close;
}

}  // namespace pim
