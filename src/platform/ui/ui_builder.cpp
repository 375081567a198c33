// Building UI objects from layouts and a style.
#include "platform/ui/ui_builder.h"

#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pim {
namespace {

// Builds UI objects in a scene: a game object gets a RectTransform, a Layout is written into it,
// and the visible or clickable components follow. The Layout factories reduce anchors, offsets and
// margins to the five values ApplyTo copies, with PointOf giving an anchor as fractions of a rect,
// y up. Builders stack on one another: buttons go through AddControl, AddImage and AddRect, and
// each step may overwrite what the one below it set, such as the name or raycastTarget.
Vec2 PointOf(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft: return {0, 1};
    case Anchor::Top: return {0.5f, 1};
    case Anchor::TopRight: return {1, 1};
    case Anchor::Left: return {0, 0.5f};
    case Anchor::Center: return {0.5f, 0.5f};
    case Anchor::Right: return {1, 0.5f};
    case Anchor::BottomLeft: return {0, 0};
    case Anchor::Bottom: return {0.5f, 0};
    case Anchor::BottomRight: return {1, 0};
  }
  return {0.5f, 0.5f};
}

const Sprite* SpriteNamed(const char* name) { return name ? SpriteLibrary::Get(name) : nullptr; }

}  // namespace

// One point serves as both anchors and the pivot, so a zero offset puts the rect's corner or edge
// on the parent's. Negative offsets move it inwards from the top and right, positive ones from the
// bottom and left.
Layout Layout::At(Anchor anchor, Vec2 offset, Vec2 size) {
  Layout l;
  l.anchorMin = l.anchorMax = l.pivot = PointOf(anchor);
  l.position = offset;
  l.size = size;
  return l;
}

Layout Layout::CentreAt(Anchor anchor, Vec2 offset, Vec2 size) {
  Layout l = At(anchor, offset, size);
  // Only the pivot changes, so with a zero offset at a corner three quarters of the rect lie
  // outside the parent.
  l.pivot = {0.5f, 0.5f};
  return l;
}

Layout Layout::Fill(float left, float bottom, float right, float top) {
  Layout l;
  l.anchorMin = {0, 0};
  l.anchorMax = {1, 1};
  // The size is a difference from the parent's, and uneven margins shift the centre. With left 10
  // and right 30 in a parent 200 wide, the width is 160 and the centre moves by -10, which covers
  // 10 to 170.
  l.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  l.size = {-(left + right), -(bottom + top)};
  return l;
}

// Only the y of the edge counts, so TopLeft acts like Top. The pivot lies on the same edge: Top
// with y -60 and height 100 covers 60 to 160 below the parent's top.
Layout Layout::Row(Anchor edge, float y, float height, float left, float right) {
  Layout l;
  const float at = PointOf(edge).y;
  l.anchorMin = {0, at};
  l.anchorMax = {1, at};
  l.pivot = {0.5f, at};
  l.position = {(left - right) * 0.5f, y};
  l.size = {-(left + right), height};
  return l;
}

// Only the x of the edge counts. Left with x 20 and width 80 covers 20 to 100 from the parent's
// left side.
Layout Layout::Column(Anchor edge, float x, float width, float bottom, float top) {
  Layout l;
  const float at = PointOf(edge).x;
  l.anchorMin = {at, 0};
  l.anchorMax = {at, 1};
  l.pivot = {at, 0.5f};
  l.position = {x, (bottom - top) * 0.5f};
  l.size = {width, -(bottom + top)};
  return l;
}

void Layout::ApplyTo(RectTransform& rect) const {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

// A fraction of Size for the same text size, not a length: a title of 68 may shrink to 68 * 0.65 =
// 44.2, about the body's 44.
float UIStyle::Floor(TextSize size) const {
  switch (size) {
    case TextSize::Caption: return caption_floor;
    case TextSize::Body: return body_floor;
    case TextSize::Button: return button_floor;
    case TextSize::Title: return title_floor;
    case TextSize::Heading: return heading_floor;
  }
  return body_floor;
}

float UIStyle::Size(TextSize size) const {
  switch (size) {
    case TextSize::Caption: return caption;
    case TextSize::Body: return body;
    case TextSize::Button: return button;
    case TextSize::Title: return title;
    case TextSize::Heading: return heading;
  }
  // A value outside the enum gets the body size, matching the fallback in Floor.
  return body;
}

// The scene is held by reference and must outlive the builder. The style is the builder's own, but
// its sprite names are plain pointers, so their text must live as long too.
UIBuilder::UIBuilder(Scene& scene, UIStyle style) : m_Scene(scene), m_Style(std::move(style)) {}

RectTransform* UIBuilder::AddCanvas(const std::string& name, int sortingOrder) {
  GameObject* root = m_Scene.CreateObject(name);
  auto* rect = root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>()->mode = CanvasScaler::Mode::FitTurned;
  root->AddComponent<class Canvas>()->sortingOrder = sortingOrder;
  return rect;
}

RectTransform* UIBuilder::AddRect(RectTransform* parent, const std::string& name, const Layout& layout) {
  GameObject* o = m_Scene.CreateObject(name, parent ? &parent->transform() : nullptr);
  // Comes before any other component, since a UIElement registers with its RectTransform when
  // enabled and isn't drawn without one.
  auto* rect = o->AddComponent<RectTransform>();
  layout.ApplyTo(*rect);
  return rect;
}

UIImage* UIBuilder::AddImage(RectTransform* parent, const char* sprite, const Layout& layout, Color color) {
  RectTransform* rect = AddRect(parent, sprite ? sprite : "Image", layout);
  auto* image = rect->gameObject().AddComponent<UIImage>();
  image->sprite = SpriteNamed(sprite);
  image->color = color;
  image->raycastTarget = false;
  // A single non-zero border is enough to choose slicing.
  if (image->sprite && image->sprite->border[0] + image->sprite->border[1] + image->sprite->border[2] + image->sprite->border[3] > 0)
    image->type = UIImage::Type::Sliced;
  return image;
}

UIImage* UIBuilder::AddPanel(RectTransform* parent, const std::string& name, const Layout& layout, const char* sprite) {
  UIImage* panel = AddImage(parent, sprite ? sprite : m_Style.panelSprite, layout);
  // AddImage named the object after its sprite, which many panels can share.
  panel->gameObject().SetName(name);
  panel->raycastTarget = true;
  return panel;
}

UIImage* UIBuilder::AddIcon(RectTransform* parent, const char* sprite, const Layout& layout, Color color) {
  UIImage* icon = AddImage(parent, sprite, layout, color);
  // Undoes the slicing AddImage chooses for a sprite with borders, so the icon scales as a whole.
  icon->type = UIImage::Type::Simple;
  icon->preserveAspect = true;
  return icon;
}

Label* UIBuilder::AddText(RectTransform* parent, const LocalText& text, TextSize size, const Layout& layout,
                          TextAlign align) {
  return AddText(parent, text, size, layout, m_Style.text, align);
}

Label* UIBuilder::AddText(RectTransform* parent, const LocalText& text, TextSize size, const Layout& layout, Color color,
                          TextAlign align) {
  // The key stands in as text until the next line sets the localized one. It also goes into the
  // object's name, which therefore doesn't depend on the language.
  Label* label = AddText(parent, text.key, size, layout, color, align);
  label->SetText(text);
  return label;
}

Label* UIBuilder::AddText(RectTransform* parent, const std::string& text, TextSize size, const Layout& layout,
                          TextAlign align) {
  return AddText(parent, text, size, layout, m_Style.text, align);
}

Label* UIBuilder::AddText(RectTransform* parent, const std::string& text, TextSize size, const Layout& layout, Color color,
                          TextAlign align) {
  RectTransform* rect = AddRect(parent, "Label " + text, layout);
  auto* label = rect->gameObject().AddComponent<Label>();
  label->SetText(text);
  label->fontSize = m_Style.Size(size);
  label->minFitScale = m_Style.Floor(size);
  label->color = color;
  label->align = align;
  label->shrinkToFit = true;
  return label;
}

Button* UIBuilder::AddControl(RectTransform* parent, const std::string& id, Layout layout, const char* sprite) {
  UIImage* face = AddImage(parent, sprite ? sprite : m_Style.buttonSprite, layout);
  face->raycastTarget = true;
  // A drawing smaller than a finger takes the taps around it too. Only a side of fixed length is held to
  // it; a stretched one follows its parent.
  const float least = m_Style.minControlSide;
  // Equal anchors mean a fixed length on that axis. A Row layout has them only in y, so it gets a
  // minimum tap height and no minimum width.
  if (layout.anchorMin.x == layout.anchorMax.x) face->minTapSize.x = least;
  if (layout.anchorMin.y == layout.anchorMax.y) face->minTapSize.y = least;
  face->gameObject().SetName(id);
  auto* button = face->gameObject().AddComponent<class Button>();
  button->id = id;
  button->targetGraphic = face;
  button->disabledColor = m_Style.disabledTint;
  // Added before the caller can reach the button, so it comes first in the listener list. An empty
  // function is left out.
  if (m_Style.onAnyClick) button->onClick.AddListener(m_Style.onAnyClick);
  return button;
}

Button* UIBuilder::AddButton(RectTransform* parent, const std::string& id, const LocalText& label, const Layout& layout,
                             const char* sprite) {
  Button* button = AddButton(parent, id, label.key, layout, sprite);
  // Relies on the overload above having created the Label child, as the result isn't checked for
  // null.
  button->gameObject().GetComponentInChildren<Label>(true)->SetText(label);
  return button;
}

Button* UIBuilder::AddButton(RectTransform* parent, const std::string& id, const std::string& label, const Layout& layout,
                             const char* sprite) {
  Button* button = AddControl(parent, id, layout, sprite);
  // The margins keep text off the edges of the face: a 480 by 150 button leaves 448 by 130 for its
  // label.
  Label* text = AddText(button->gameObject().GetComponent<RectTransform>(), label, TextSize::Button, Layout::Fill(16, 10, 16, 10), m_Style.buttonText);
  text->shadow = true;
  text->shadowOffset = {0, -4};
  text->shadowColor = {0, 0, 0, 0.25f};
  return button;
}

// Shares its face, id and click handling with AddButton but has no Label child. On a 130 by 130
// face the margins of 22 leave 86 by 86 for the icon.
Button* UIBuilder::AddIconButton(RectTransform* parent, const std::string& id, const char* icon, const Layout& layout,
                                 const char* sprite) {
  Button* button = AddControl(parent, id, layout, sprite);
  // The icon takes the middle of the face and keeps its proportions.
  AddIcon(button->gameObject().GetComponent<RectTransform>(), icon, Layout::Fill(22, 22, 22, 22));
  return button;
}

}  // namespace pim
