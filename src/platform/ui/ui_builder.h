// One way to build screens: canvases, panels, labels, icons and buttons placed by anchor, in reference units.
//
//   UIBuilder ui(scene, GameStyle());
//   RectTransform* root = ui.AddCanvas("UIPause");
//   UIImage* panel = ui.AddPanel(root, "Panel", Layout::At(Anchor::Center, {0, 0}, {900, 1100}));
//   ui.AddText(panel, Tr("pause.title"), TextSize::Title, Layout::Row(Anchor::Top, -60, 100));
//   ui.AddButton(panel, "UIPanelPause.OnResume", Tr("pause.resume"), Layout::At(Anchor::Bottom, {0, 80}, {480, 150}));
//   ui.AddIconButton(panel, "UIPanelPause.OnClose", "icon_close", Layout::At(Anchor::TopRight, {-30, -30}, {130, 130}));
#pragma once

#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/render/font_atlas.h"
#include "platform/text/local_text.h"

namespace pim {

class Button;
class Label;
class RectTransform;
class Scene;
class UIImage;

// Points of the parent rect a child hangs from; the child's own pivot is the same point of itself.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a rect sits in its parent, in reference units with y up.
struct Layout {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 position;  // of the pivot from the anchor
  Vec2 size{100, 100};

  // A fixed size with its anchor point at the parent's: At(TopRight, {-40, -40}, ...) sits 40 in from the corner.
  static Layout At(Anchor anchor, Vec2 offset, Vec2 size);
  // A fixed size whose centre sits at offset from the parent's anchor point, as a mock-up measures it.
  static Layout CentreAt(Anchor anchor, Vec2 offset, Vec2 size);
  // Stretches over the parent, inset by the margins.
  static Layout Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // The parent's width at a fixed height: its top, middle or bottom edge (Anchor::Top, Center or Bottom) at y
  // from the same edge of the parent, inset left and right.
  static Layout Row(Anchor edge, float y, float height, float left = 0, float right = 0);
  // The parent's height at a fixed width, the same way from the Left, Center or Right.
  static Layout Column(Anchor edge, float x, float width, float bottom = 0, float top = 0);

  bool Stretches() const { return !(anchorMin == anchorMax); }
  void ApplyTo(RectTransform& rect) const;
};

enum class TextSize { Caption, Body, Button, Title, Heading };

struct UIStyle {
  // Reference units from line top to line bottom; on a 1080-unit-wide canvas the smallest still reads on a phone.
  float caption = 36, body = 44, button = 52, title = 68, heading = 88;
  Color text = Color::White();
  Color buttonText = Color::White();
  Color disabledTint{0.62f, 0.62f, 0.66f, 0.75f};
  const char* panelSprite = "panel";
  const char* buttonSprite = "button_green";
  // Both sides of anything tappable take taps over at least this length, so a finger finds it: 50 CSS px
  // on a phone 360 px across, whichever way it is turned.
  float minControlSide = 150;
  // Runs for every click of every button built here, before the button's own listeners (a click sound).
  std::function<void()> onAnyClick;

  float Size(TextSize size) const;
  // How far a text too long for its rect may shrink on one line before it breaks into lines: larger text may
  // go further, so that none goes much below the body's size.
  float caption_floor = 0.8f, body_floor = 0.7f, button_floor = 0.7f, title_floor = 0.65f, heading_floor = 0.55f;
  float Floor(TextSize size) const;
};

class UIBuilder {
 public:
  explicit UIBuilder(Scene& scene, UIStyle style = {});

  // The root of a screen: a canvas over the whole screen in 1080 × 1920 reference units, turned to 1920 ×
  // 1080 on a screen wider than tall. The reference fits inside the screen and the canvas takes the rest:
  // tall screens keep the full width, squarer ones the full height, at any size the screen changes to.
  RectTransform* AddCanvas(const std::string& name, int sortingOrder = 0);
  // An empty rect, for grouping and layout.
  RectTransform* AddRect(RectTransform* parent, const std::string& name, const Layout& layout);
  // A sprite filling its rect, nine-sliced when the sprite has borders; a null sprite is a flat colour. Not a
  // raycast target unless asked.
  UIImage* AddImage(RectTransform* parent, const char* sprite, const Layout& layout, Color color = Color::White());
  // A nine-slice panel (the style's sprite unless one is named) that catches the pointer, so what lies under
  // a popup can't be tapped through it.
  UIImage* AddPanel(RectTransform* parent, const std::string& name, const Layout& layout, const char* sprite = nullptr);
  // A sprite that keeps its proportions inside its rect.
  UIImage* AddIcon(RectTransform* parent, const char* sprite, const Layout& layout, Color color = Color::White());
  // Text shrunk to fit its rect when too long (then broken into lines), never grown: a text of the
  // language in use (Tr("menu.play")), or one as it is (a number, a name).
  Label* AddText(RectTransform* parent, const LocalText& text, TextSize size, const Layout& layout,
              TextAlign align = TextAlign::Center);
  Label* AddText(RectTransform* parent, const LocalText& text, TextSize size, const Layout& layout, Color color,
              TextAlign align = TextAlign::Center);
  Label* AddText(RectTransform* parent, const std::string& text, TextSize size, const Layout& layout,
              TextAlign align = TextAlign::Center);
  Label* AddText(RectTransform* parent, const std::string& text, TextSize size, const Layout& layout, Color color,
              TextAlign align = TextAlign::Center);
  // A button with its id (its object's name too) and a label over its face; a face drawn smaller than the
  // style's minimum takes taps from around it up to that size, so every control stays big enough to tap.
  Button* AddButton(RectTransform* parent, const std::string& id, const LocalText& label, const Layout& layout,
                 const char* sprite = nullptr);
  Button* AddButton(RectTransform* parent, const std::string& id, const std::string& label, const Layout& layout,
                 const char* sprite = nullptr);
  // The same with an icon in place of the label.
  Button* AddIconButton(RectTransform* parent, const std::string& id, const char* icon, const Layout& layout,
                     const char* sprite = nullptr);
  // A bare button face with its id, for a control that lays out what it shows itself (a colour swatch).
  Button* AddControl(RectTransform* parent, const std::string& id, Layout layout, const char* sprite = nullptr);

  Scene& scene() { return m_Scene; }
  const UIStyle& style() const { return m_Style; }

 private:
  Scene& m_Scene;
  UIStyle m_Style;
};

}  // namespace pim
