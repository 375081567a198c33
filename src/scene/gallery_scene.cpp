// The gallery layout: artwork strips, labels, buttons, a scrolling page of level buttons, the gift box and a
// popup that scales in, all on one canvas of 1080 × 1920 reference units.
#include "scene/gallery_scene.h"

#include "art/game_font.h"

#include <memory>
#include <string>

#include "art/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/core/backend.h"
#include "platform/core/scene.h"
#include "platform/flow/time.h"
#include "platform/render/camera.h"
#include "art/palette.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "art/gift_box_skeleton.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/ui_image.h"
#include "art/game_font.h"

namespace pim {
namespace {

// A rect anchored at its parent's top-left corner, placed by its centre in top-down units.
RectTransform* Place(Scene& scene, const std::string& name, Transform& parent, Vec2 centreFromTopLeft, Vec2 size) {
  GameObject* o = scene.CreateObject(name, &parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->anchoredPosition = {centreFromTopLeft.x, -centreFromTopLeft.y};
  rt->sizeDelta = size;
  return rt;
}

UIImage* AddImage(RectTransform* rt, const char* sprite, Color color = Color::White()) {
  auto* img = rt->gameObject().AddComponent<UIImage>();
  img->sprite = sprite ? SpriteLibrary::Get(sprite) : nullptr;
  img->color = color;
  if (img->sprite && img->sprite->border[0] > 0) img->type = UIImage::Type::Sliced;
  return img;
}

UIImage* Art(Scene& s, Transform& parent, const char* sprite, Vec2 at, Vec2 size) {
  UIImage* img = AddImage(Place(s, sprite, parent, at, size), sprite);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

Label* AddLabel(Scene& s, Transform& parent, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                Color color = Palette::kTextLight) {
  RectTransform* rt = Place(s, "Label " + text, parent, at, size);
  auto* label = rt->gameObject().AddComponent<Label>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->color = color;
  label->shrinkToFit = true;
  return label;
}

// Fills a parent edge to edge.
Label* FillLabel(Scene& s, RectTransform* parent, const std::string& text, float fontSize, Color color) {
  GameObject* o = s.CreateObject("Text", &parent->transform());
  o->AddComponent<RectTransform>()->Stretch(12, 8, 12, 8);
  auto* label = o->AddComponent<Label>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->color = color;
  label->shrinkToFit = true;
  return label;
}

Button* AddButton(Scene& s, Transform& parent, const char* sprite, const std::string& text, Vec2 at, Vec2 size) {
  RectTransform* rt = Place(s, "Button " + text, parent, at, size);
  AddImage(rt, sprite);
  auto* button = rt->gameObject().AddComponent<Button>();
  button->onClick.AddListener([] {
    GameSounds::Play(&SoundSet::buttonClick);
  });
  Label* l = FillLabel(s, rt, text, 46, Palette::kTextLight);
  l->shadow = true;
  l->shadowOffset = {0, -4};
  l->shadowColor = {0, 0, 0, 0.25f};
  return button;
}

UIImage* Section(Scene& s, Transform& parent, const std::string& title, Vec2 at, Vec2 size) {
  UIImage* panel = AddImage(Place(s, "Section " + title, parent, at, size), "panel_dark");
  panel->raycastTarget = false;
  Label* l = AddLabel(s, panel->transform(), title, {size.x * 0.5f, 34}, {size.x - 40, 44}, 30, Palette::kTextGold);
  l->align = TextAlign::Left;
  return panel;
}

// Replays the gift's opening now and then, so both of its animations can be watched side by side.
class GiftOpener : public Component {
 public:
  SkeletonAnimation* box = nullptr;
  void Start() override { Open(); }
  void Update() override {
    m_Wait -= Time::deltaTime();
    if (m_Wait <= 0) Open();
  }

 private:
  void Open() {
    box->ClearTracks();
    box->SetToSetupPose();
    box->SetAnimation(0, "gift open", false);
    m_Wait = 2.4f;
  }
  float m_Wait = 0;
};

// Shows the popup again a moment after it has closed.
class PopupLoop : public Component {
 public:
  Animator* animator = nullptr;
  void Update() override {
    if (animator->GetCurrentStateName() == "PanelDisappear" && animator->GetCurrentNormalizedTime() > 2.5f)
      animator->Play("PanelAppear");
  }
};

std::shared_ptr<const AnimatorController> PopupController() {
  auto appear = std::make_shared<AnimationClip>();
  appear->Key("", AnimProperty::Scale, 0, 0.3f, Ease::OutBack).Key("", AnimProperty::Scale, 0.4f, 1);
  appear->Key("", AnimProperty::Alpha, 0, 0, Ease::OutQuad).Key("", AnimProperty::Alpha, 0.2f, 1);
  auto idle = std::make_shared<AnimationClip>();
  idle->loop = true;
  idle->Key("Star", AnimProperty::Rotation, 0, -8, Ease::InOutSine).Key("Star", AnimProperty::Rotation, 1, 8, Ease::InOutSine)
      .Key("Star", AnimProperty::Rotation, 2, -8);
  auto disappear = std::make_shared<AnimationClip>();
  disappear->Key("", AnimProperty::Scale, 0, 1, Ease::InBack).Key("", AnimProperty::Scale, 0.3f, 0.5f);
  disappear->Key("", AnimProperty::Alpha, 0, 1, Ease::InQuad).Key("", AnimProperty::Alpha, 0.3f, 0);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("PanelAppear", appear).AddState("Idle", idle).AddState("PanelDisappear", disappear);
  c->AddTransition("PanelAppear", "Idle", "", 1);
  c->AddTransition("Idle", "PanelDisappear", "", 2.0f);  // the gallery closes it by itself after two loops
  c->AddAnyStateTransition("PanelDisappear", "Hide");
  return c;
}

void BuildArtworkStrips(Scene& s, Transform& root) {
  UIImage* tiles = Section(s, root, "Tiles", {540, 245}, {1040, 250});
  for (int k = 0; k < 12; ++k) {
    float x = 58 + 84.5f * static_cast<float>(k);
    Art(s, tiles->transform(), ("tile_" + std::to_string(2 * k)).c_str(), {x, 118}, {80, 70});
    Art(s, tiles->transform(), ("tile_" + std::to_string(2 * k + 1)).c_str(), {x, 196}, {80, 70});
  }
  UIImage* items = Section(s, root, "Cells and items", {540, 457}, {1040, 145});
  const char* names[] = {"cell_up", "cell_down", "obstacle_up", "obstacle_down", "coin", "star", "star_empty",
                         "cup", "lock", "tick", "gift_body", "gift_lid"};
  for (int i = 0; i < 12; ++i) Art(s, items->transform(), names[i], {58 + 84.5f * static_cast<float>(i), 94}, {74, 74});
  UIImage* icons = Section(s, root, "Icons", {540, 615}, {1040, 130});
  const char* iconNames[] = {"icon_play",  "icon_pause", "icon_restart", "icon_hint",          "icon_settings",
                             "icon_back",  "icon_sound", "icon_music",   "icon_notifications", "icon_video",
                             "icon_shop",  "icon_close", "icon_slash"};
  for (int i = 0; i < 13; ++i) Art(s, icons->transform(), iconNames[i], {52 + 78.8f * static_cast<float>(i), 86}, {58, 58});
}

void BuildLabelsAndButtons(Scene& s, Transform& root) {
  UIImage* text = Section(s, root, "Labels", {275, 875}, {510, 330});
  float y = 92;
  for (float size : {28.0f, 40.0f, 56.0f}) {
    Label* l = AddLabel(s, text->transform(), "Level " + std::to_string(static_cast<int>(size)), {255, y}, {470, size * 1.2f}, size);
    l->align = TextAlign::Left;
    y += size * 1.25f + 6;
  }
  Label* outlined = AddLabel(s, text->transform(), "AWESOME", {255, y + 24}, {470, 80}, 64, Palette::kTextGold);
  outlined->outline = true;
  outlined->outlineColor = Palette::kGoldDark;
  outlined->shadow = true;
  outlined->align = TextAlign::Left;

  UIImage* buttons = Section(s, root, "Buttons", {805, 875}, {510, 330});
  // Play starts and stops the music; the others let each effect be heard.
  AddButton(s, buttons->transform(), "button_green", "Play", {130, 130}, {220, 96})->onClick.AddListener([] {
    static bool playing = false;
    if (Mixer* mixer = Audio::mixer()) {
      playing = !playing && GameSounds::music();
      mixer->PlayMusic(playing ? GameSounds::music() : nullptr);
    }
  });
  AddButton(s, buttons->transform(), "button_blue", "Shop", {380, 130}, {220, 96})->onClick.AddListener([] {
    GameSounds::Play(&SoundSet::snap);
  });
  AddButton(s, buttons->transform(), "button_orange", "Hint 25", {130, 250}, {220, 96})->onClick.AddListener([] {
    GameSounds::Play(&SoundSet::starBurst);
  });
  Button* off = AddButton(s, buttons->transform(), "button_green", "Disabled", {380, 250}, {220, 96});
  off->SetInteractable(false);
}

void BuildLevelScroller(Scene& s, Transform& root) {
  UIImage* frame = Section(s, root, "Scroll view", {275, 1400}, {510, 640});
  RectTransform* view = Place(s, "Viewport", frame->transform(), {255, 350}, {470, 560});
  AddImage(view, nullptr, Color{0, 0, 0, 0.18f});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* contentObj = s.CreateObject("Content", &view->transform());
  auto* content = contentObj->AddComponent<RectTransform>();
  content->SetAnchors({0, 1}, {1, 1});
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  auto* grid = contentObj->AddComponent<GridLayoutGroup>();
  grid->cellSize = {128, 128};
  grid->spacing = {16, 16};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->paddingTop = grid->paddingBottom = 16;
  grid->fitHeight = true;
  scroll->content = content;
  for (int i = 0; i < 40; ++i) {
    const bool done = i < 7, current = i == 7;
    const char* face = done ? "button_green" : current ? "button_orange" : "button_grey";
    RectTransform* cell = Place(s, "Level " + std::to_string(i + 1), contentObj->transform(), {}, {128, 128});
    AddImage(cell, face);
    auto* button = cell->gameObject().AddComponent<Button>();
    button->SetInteractable(done || current);
    if (!done && !current) {
      Art(s, cell->transform(), "lock", {64, 64}, {64, 64});
      continue;
    }
    Label* n = FillLabel(s, cell, std::to_string(i + 1), 52, Palette::kTextLight);
    n->shadow = true;
    n->shadowOffset = {0, -4};
    n->shadowColor = {0, 0, 0, 0.25f};
    if (done) Art(s, cell->transform(), "star", {104, 24}, {44, 44});
  }
}

void BuildGiftAndPopup(Scene& s, Transform& root) {
  UIImage* gifts = Section(s, root, "Gift box", {805, 1240}, {510, 340});
  GiftBoxSprites parts{SpriteLibrary::Get("gift_body"), SpriteLibrary::Get("gift_lid"), SpriteLibrary::Get("star"),
                       SpriteLibrary::Get("dot")};
  auto rig = MakeGiftBoxSkeleton(parts);
  for (int i = 0; i < 2; ++i) {
    RectTransform* rt = Place(s, i == 0 ? "Gift idle" : "Gift open", gifts->transform(), {130 + 250.0f * static_cast<float>(i), 185}, {220, 240});
    auto* box = rt->gameObject().AddComponent<SkeletonAnimation>();
    box->skeletonData = rig;
    if (i == 0) box->SetAnimation(0, "gift idle", true);
    else rt->gameObject().AddComponent<GiftOpener>()->box = box;
    AddLabel(s, gifts->transform(), i == 0 ? "gift idle" : "gift open", {130 + 250.0f * static_cast<float>(i), 310}, {220, 36}, 26,
             Palette::kTextMuted);
  }

  // The popup: a panel that scales in with a back-out ease, idles, then closes through its "Hide" state.
  RectTransform* popup = Place(s, "Popup", root, {805, 1570}, {470, 300});
  popup->gameObject().AddComponent<CanvasGroup>();
  UIImage* panel = AddImage(popup, "panel");
  panel->raycastTarget = true;
  AddLabel(s, popup->transform(), "Popup", {235, 60}, {400, 64}, 52, Palette::kTextDark);
  RectTransform* star = Place(s, "Star", popup->transform(), {235, 150}, {100, 100});
  AddImage(star, "star")->preserveAspect = true;
  AddButton(s, popup->transform(), "button_green", "Next", {235, 245}, {220, 80});
  auto* animator = popup->gameObject().AddComponent<Animator>();
  animator->SetController(PopupController());
  popup->gameObject().AddComponent<PopupLoop>()->animator = animator;
}

}  // namespace

void BuildGalleryScene(Scene& scene) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = Palette::kBackgroundBottom;
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  UseGameFont();

  GameObject* root = scene.CreateObject("Canvas");
  auto* rootRect = root->AddComponent<RectTransform>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  // Tall screens keep the full width; squarer ones keep the full height, as the game's screens do.
  scaler->matchWidthOrHeight = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) > 1.7f ? 0.0f : 1.0f;
  root->AddComponent<Canvas>();

  // The content is laid out for 1080 × 1920 and kept centred on taller screens.
  GameObject* pageObj = scene.CreateObject("Page", &root->transform());
  auto* page = pageObj->AddComponent<RectTransform>();
  page->sizeDelta = {1080, 1920};
  (void)rootRect;
  AddLabel(scene, pageObj->transform(), "Pimlaro gallery", {540, 70}, {1000, 90}, 72, Palette::kTextLight)->shadow = true;
  BuildArtworkStrips(scene, pageObj->transform());
  BuildLabelsAndButtons(scene, pageObj->transform());
  BuildLevelScroller(scene, pageObj->transform());
  BuildGiftAndPopup(scene, pageObj->transform());
}

}  // namespace pim
