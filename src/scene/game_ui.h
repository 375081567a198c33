// What every screen's layout function gets: the builder and the layers of the game's one UI canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/ui/layout_rule.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace pim {

struct AnimationClip;
class Animator;
struct AnimatorController;
class CanvasGroup;
class HorizontalScrollSnap;
class RectTransform;
class Scene;
class UIImage;
class UIManager;
class UIPopup;

// The HUD's bar of controls over the banner space, inset from the screen's sides; the tutorial's card covers it.
inline constexpr float kHudBottomBarHeight = 250;
inline constexpr float kHudBarInset = 24;

// The back or pause button in a screen's top-left corner, 36 in.
inline constexpr Vec2 kCornerButton{150, 150};

// A screen's title in the top row, between the back or pause button at the left and the coin counter at the
// right (380 wide, 30 in), so a long name shrinks rather than runs under the counter.
inline Layout TitleBesideTheCoins() { return Layout::Row(Anchor::Top, -51, 110, 206, 430); }

// Lays out the rect of what was built by the canvas's orientation, again whenever the screen turns: the
// portrait layout on a canvas at least as tall as wide (1080 units across or more), the landscape one on a
// wider canvas (1080 units high or more).
template <class Built>
Built* Oriented(Built* built, const Layout& portrait, const Layout& landscape) {
  LayoutRule::Orient(*built->template GetComponent<RectTransform>(), portrait, landscape);
  return built;
}

// The close button in a popup panel's top-right corner (AddCloseButton), and a popup's title row that keeps as
// clear of it on the left as on the right, so a long title stays centred and shrinks rather than runs into it.
inline constexpr float kCloseButtonSide = 130;
inline constexpr float kCloseButtonInset = 24;
inline Layout PopupTitle(float y, float height) {
  constexpr float kClear = kCloseButtonInset + kCloseButtonSide + 30;
  return Layout::Row(Anchor::Top, y, height, kClear, kClear);
}

// The canvas's children are layers drawn in this order: a panel added to a layer draws above every panel of
// the layers before it, whatever order the layout functions run in.
struct GameUI {
  UIBuilder& ui;
  RectTransform* root = nullptr;     // the canvas, holding the screen flow
  RectTransform* screens = nullptr;  // main menu, pack and level selection, the HUD; above the banner
  RectTransform* bars = nullptr;     // the coin and star counters
  RectTransform* popups = nullptr;   // everything that opens over a screen
  RectTransform* cover = nullptr;    // the mask, the touch blocker, the loading cover
  UIManager* manager = nullptr;

  Scene& scene() { return ui.scene(); }
};

// A popup's parts: the object that opens and closes (dimmed backdrop, fade, UIPopup) and its panel.
struct PopupFrame {
  RectTransform* root = nullptr;
  UIImage* panel = nullptr;
  UIPopup* popup = nullptr;
  Animator* animator = nullptr;
  CanvasGroup* group = nullptr;
};

// The pager's pages side by side in a "Content" child it scrolls sideways only, settling on a page; the pages
// are laid into the snap's ScreensContainer.
HorizontalScrollSnap* AddPages(GameUI& game, RectTransform* pager, float pageWidth, int pages);

// A popup over the whole screen, inactive until the screen flow opens it: a backdrop that takes every tap
// beneath, a panel of the given size that scales in and out, the "Hide" trigger and "PanelDisappear" state.
// A landscape size, when given, is the panel's on a wide screen, centred: no taller than 1000 units, so it
// fits the height of any landscape canvas.
PopupFrame MakePopup(GameUI& game, const std::string& name, const std::string& reportName, Vec2 panelSize,
                     Vec2 panelOffset = {}, Vec2 landscapeSize = {});
// The popups' appear, idle and disappear animation; addToAppear adds a popup's own keys and events to the way in.
std::shared_ptr<const AnimatorController> MakePopupController(const std::function<void(AnimationClip&)>& addToAppear = {});
// The close button in a panel's top-right corner; it closes the popup through its UIPopup.
Button* AddCloseButton(GameUI& game, const PopupFrame& frame, const std::string& id);

}  // namespace pim
