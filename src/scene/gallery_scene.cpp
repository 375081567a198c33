// The gallery layout: artwork strips, labels, buttons, a scrolling page of level buttons, the gift box and a
// popup that scales in, all on one canvas of 1080 × 1920 reference units, built with the game's UI style.
#include "scene/gallery_scene.h"

#include <memory>
#include <string>

#include "art/game_font.h"
#include "art/game_sounds.h"
#include "art/game_style.h"
#include "art/gift_box_skeleton.h"
#include "art/palette.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/state_reporter.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_image.h"
#include "scene/tool_sound.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

// Sections are laid out as the mock-up measures them: centres from the page's top-left corner, y down.
Layout From(Vec2 centreFromTopLeft, Vec2 size) {
  // Negates y, because the sections measure downwards while anchored positions grow upwards: a
  // centre of {540, 245} becomes {540, -245} from the parent's top-left corner.
  return Layout::CentreAt(Anchor::TopLeft, {centreFromTopLeft.x, -centreFromTopLeft.y}, size);
}

RectTransform* RectOf(Component* c) { return c->gameObject().GetComponent<RectTransform>(); }

// Adds a titled dark panel and returns its rect as the parent for the section's content. Positions
// given to From inside a section therefore count from the panel's own corner: "Tiles", centred at
// {540, 245} and 1040 × 250 in size, has its corner at {20, 120} on the page.
RectTransform* Section(UIBuilder& ui, RectTransform* page, const std::string& title, Vec2 at, Vec2 size) {
  UIImage* panel = ui.AddPanel(page, "Section " + title, From(at, size), "panel_dark");
  // The panel is only a backing, so it stays out of hit testing and takes no touches itself.
  panel->raycastTarget = false;
  ui.AddText(RectOf(panel), title, TextSize::Caption, Layout::Row(Anchor::Top, -14, 44, 24, 24), Palette::kTextGold,
             TextAlign::Left);
  return RectOf(panel);
}

// Replays the gift's opening now and then, so both of its animations can be watched side by side.
class GiftOpener : public Component {
 public:
  // Must be set right after the component is added, since Open uses it without a null check.
  SkeletonAnimation* box = nullptr;
  void Start() override { Open(); }
  void Update() override {
    // Counts down to the next replay. Open sets the wait again before the frame request below, so
    // that request is for a positive time. Overshoot is dropped: 0.1 s left and a 0.2 s frame
    // still start a full 2.4 s wait.
    m_Wait -= Time::deltaTime();
    if (m_Wait <= 0) Open();
    FrameDemand::In(m_Wait);
  }

 private:
  // Clears the track and restores the setup pose before starting the clip, so a replay doesn't
  // begin from the pose the last one ended in.
  void Open() {
    box->ClearTracks();
    box->SetToSetupPose();
    box->SetAnimation(0, "gift open", false);
    m_Wait = 2.4f;
  }
  // Seconds until the next replay; Start fills it through Open.
  float m_Wait = 0;
};

// Shows the popup again a moment after it has closed.
class PopupLoop : public Component {
 public:
  // Set by BuildGiftAndPopup as soon as the component is added; Update uses it unchecked.
  Animator* animator = nullptr;
  void Update() override {
    if (animator->GetCurrentStateName() != "PanelDisappear") return;
    // The time is in clip lengths. The closing clip lasts 0.3 s, so 2.5 means 0.75 s after closing
    // began, about 0.45 s after the popup vanished.
    if (animator->GetCurrentNormalizedTime() > 2.5f) animator->Play("PanelAppear");
    // The wait is found by polling, so each frame spent in this state asks for another; in the
    // other states this component asks for none.
    FrameDemand::NextFrame();
  }
};

// Names the current screen in the state report.
class GalleryReport : public Component, public StateReporter {
 public:
  void ReportState(StateJson& report) const override { report["screen"] = "Gallery"; }
};

// Builds the popup's cycle: PanelAppear plays once, Idle runs for two of its 2 s loops, then
// PanelDisappear plays and holds until PopupLoop starts PanelAppear again. "Hide" leads to
// PanelDisappear from any state. Keys with an empty path drive the popup itself, those with "Star"
// its child of that name.
std::shared_ptr<const AnimatorController> PopupController() {
  auto appear = std::make_shared<AnimationClip>();
  appear->Key("", AnimProperty::Scale, 0, 0.3f, Ease::OutBack).Key("", AnimProperty::Scale, 0.4f, 1);
  // The fade ends at 0.2 s, halfway through the scaling, so the overshoot of the back-out ease is
  // seen at full opacity.
  appear->Key("", AnimProperty::Alpha, 0, 0, Ease::OutQuad).Key("", AnimProperty::Alpha, 0.2f, 1);
  auto idle = std::make_shared<AnimationClip>();
  idle->loop = true;
  // The last key repeats the first value, -8, so the sway loops without a jump.
  idle->Key("Star", AnimProperty::Rotation, 0, -8, Ease::InOutSine).Key("Star", AnimProperty::Rotation, 1, 8, Ease::InOutSine)
      .Key("Star", AnimProperty::Rotation, 2, -8);
  auto disappear = std::make_shared<AnimationClip>();
  disappear->Key("", AnimProperty::Scale, 0, 1, Ease::InBack).Key("", AnimProperty::Scale, 0.3f, 0.5f);
  // Ends fully transparent, which is also how PanelAppear begins, so the replay starts without a
  // flash.
  disappear->Key("", AnimProperty::Alpha, 0, 1, Ease::InQuad).Key("", AnimProperty::Alpha, 0.3f, 0);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("PanelAppear", appear).AddState("Idle", idle).AddState("PanelDisappear", disappear);
  c->AddTransition("PanelAppear", "Idle", "", 1);
  c->AddTransition("Idle", "PanelDisappear", "", 2.0f);  // the gallery closes it by itself after two loops
  c->AddAnyStateTransition("PanelDisappear", "Hide");
  return c;
}

void BuildArtworkStrips(UIBuilder& ui, RectTransform* page) {
  RectTransform* tiles = Section(ui, page, "Tiles", {540, 245}, {1040, 250});
  for (int k = 0; k < 12; ++k) {
    // Twelve columns 84.5 apart: the first icon starts at 18 and the last ends at 1027.5, inside
    // the 1040 wide panel.
    const float x = 58 + 84.5f * static_cast<float>(k);
    // Each column pairs an even tile with the odd one after it: k = 3 shows tile_6 above tile_7.
    ui.AddIcon(tiles, ("tile_" + std::to_string(2 * k)).c_str(), From({x, 118}, {80, 70}));
    ui.AddIcon(tiles, ("tile_" + std::to_string(2 * k + 1)).c_str(), From({x, 196}, {80, 70}));
  }
  RectTransform* items = Section(ui, page, "Cells and items", {540, 457}, {1040, 145});
  const char* names[] = {"cell_up", "cell_down", "obstacle_up", "obstacle_down", "coin", "star", "star_empty",
                         "cup", "lock", "tick", "gift_body", "gift_lid"};
  // The loop's count must match the array's length, here and for the icons below.
  for (int i = 0; i < 12; ++i) ui.AddIcon(items, names[i], From({58 + 84.5f * static_cast<float>(i), 94}, {74, 74}));
  RectTransform* icons = Section(ui, page, "Icons", {540, 615}, {1040, 130});
  const char* iconNames[] = {"icon_play",  "icon_pause", "icon_restart", "icon_hint",          "icon_settings",
                             "icon_back",  "icon_sound", "icon_music",   "icon_notifications", "icon_video",
                             "icon_shop",  "icon_close", "icon_slash"};
  for (int i = 0; i < 13; ++i) ui.AddIcon(icons, iconNames[i], From({52 + 78.8f * static_cast<float>(i), 86}, {58, 58}));
}

void BuildLabelsAndButtons(UIBuilder& ui, RectTransform* page) {
  RectTransform* text = Section(ui, page, "Labels", {275, 885}, {510, 350});
  // Top edge of the next line, starting just under the section's title, which reaches down to 58.
  float y = 60;
  for (TextSize size : {TextSize::Caption, TextSize::Body, TextSize::Title}) {
    const float px = ui.style().Size(size);
    // Each label shows its own pixel size. From takes centres, hence half of the 1.2 line height:
    // a 40 px label is centred 24 below y, and the next starts 56 lower.
    ui.AddText(text, "Level " + std::to_string(static_cast<int>(px)), size, From({255, y + px * 0.6f}, {470, px * 1.2f}),
               TextAlign::Left);
    y += px * 1.2f + 8;
  }
  Label* outlined = ui.AddText(text, "AWESOME", TextSize::Heading, From({255, y + 42}, {470, 84}), Palette::kTextGold,
                               TextAlign::Left);
  outlined->outline = true;
  outlined->outlineColor = Palette::kGoldDark;
  outlined->shadow = true;

  RectTransform* buttons = Section(ui, page, "Buttons", {805, 885}, {510, 350});
  // Play starts and stops the music; the others let each effect be heard.
  ui.AddButton(buttons, "Gallery.Play", "Play", From({130, 125}, {220, 120}))->onClick.AddListener([] {
    // Static, so the toggle outlives the button and the scene it was built for.
    static bool playing = false;
    if (Mixer* mixer = Audio::mixer()) {
      // Without music the flag stays false and the mixer is given null; without a mixer the flag
      // doesn't change.
      playing = !playing && GameSounds::music();
      mixer->PlayMusic(playing ? GameSounds::music() : nullptr);
    }
  });
  ui.AddButton(buttons, "Gallery.Shop", "Shop", From({380, 125}, {220, 120}), "button_blue")->onClick.AddListener([] {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySnapOnBoard();
  });
  ui.AddIconButton(buttons, "Gallery.Hint", "icon_hint", From({130, 265}, {220, 120}), "button_orange")->onClick.AddListener([] {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayStarup();
  });
  // Not interactable, to show the disabled look beside the live buttons.
  ui.AddButton(buttons, "Gallery.Disabled", "Disabled", From({380, 265}, {220, 120}))->SetInteractable(false);
}

// Forty cells in three columns make 14 rows: 14 × 128 + 13 × 16 + 2 × 16 = 2032 units of content
// behind a 560 unit viewport, so there is plenty to scroll.
void BuildLevelScroller(UIBuilder& ui, RectTransform* page) {
  RectTransform* frame = Section(ui, page, "Scroll view", {275, 1400}, {510, 640});
  UIImage* viewImage = ui.AddImage(frame, nullptr, From({255, 350}, {470, 560}), Color{0, 0, 0, 0.18f});
  viewImage->gameObject().SetName("Viewport");
  // Lets the viewport itself be hit, so a drag can also begin in the gaps between cells.
  viewImage->raycastTarget = true;
  RectTransform* view = RectOf(viewImage);
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // The row starts with no height; the grid's fitHeight sets it from the cells.
  Layout top = Layout::Row(Anchor::Top, 0, 0);
  RectTransform* content = ui.AddRect(view, "Content", top);
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {128, 128};
  grid->spacing = {16, 16};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->paddingTop = grid->paddingBottom = 16;
  grid->fitHeight = true;
  scroll->content = content;
  for (int i = 0; i < 40; ++i) {
    // Levels 1 to 7 are done, 8 is current and the rest are locked.
    const bool done = i < 7, current = i == 7;
    const char* face = done ? "button_green" : current ? "button_orange" : "button_grey";
    const std::string id = "Gallery.level." + std::to_string(i);
    // The position stays at zero because the grid places its children.
    const Layout cell = Layout::At(Anchor::TopLeft, {}, {128, 128});
    if (!done && !current) {
      ui.AddIconButton(content, id, "lock", cell, face)->SetInteractable(false);
      continue;
    }
    Button* button = ui.AddButton(content, id, std::to_string(i + 1), cell, face);
    if (done) ui.AddIcon(RectOf(button), "star", From({104, 24}, {44, 44}));
  }
}

void BuildGiftAndPopup(UIBuilder& ui, RectTransform* page) {
  RectTransform* gifts = Section(ui, page, "Gift box", {805, 1240}, {510, 340});
  GiftBoxSprites parts{SpriteLibrary::Get("gift_body"), SpriteLibrary::Get("gift_lid"), SpriteLibrary::Get("star"),
                       SpriteLibrary::Get("dot")};
  // Both boxes use this one skeleton; each SkeletonAnimation plays its own animation on it.
  auto rig = MakeGiftBoxSkeleton(parts);
  for (int i = 0; i < 2; ++i) {
    const float x = 130 + 250.0f * static_cast<float>(i);
    RectTransform* rt = ui.AddRect(gifts, i == 0 ? "Gift idle" : "Gift open", From({x, 185}, {220, 240}));
    auto* box = rt->gameObject().AddComponent<SkeletonAnimation>();
    box->skeletonData = rig;
    if (i == 0) box->SetAnimation(0, "gift idle", true);
    else rt->gameObject().AddComponent<GiftOpener>()->box = box;
    ui.AddText(gifts, i == 0 ? "gift idle" : "gift open", TextSize::Caption, From({x, 312}, {220, 40}), Palette::kTextMuted);
  }

  // The popup: a panel that scales in with a back-out ease, idles, then closes through its "Hide" state.
  UIImage* panel = ui.AddPanel(page, "Popup", From({805, 1585}, {470, 330}));
  RectTransform* popup = RectOf(panel);
  // Lets the clips' alpha keys fade the popup together with its children.
  popup->gameObject().AddComponent<CanvasGroup>();
  ui.AddText(popup, "Popup", TextSize::Title, Layout::Row(Anchor::Top, -20, 76, 30, 30), Palette::kTextDark);
  // The name must match the "Star" path in the idle clip, or the sway finds no target.
  ui.AddIcon(popup, "star", From({235, 150}, {100, 100}))->gameObject().SetName("Star");
  ui.AddButton(popup, "Gallery.Next", "Next", Layout::At(Anchor::Bottom, {0, 24}, {240, 120}));
  auto* animator = popup->gameObject().AddComponent<Animator>();
  animator->SetController(PopupController());
  popup->gameObject().AddComponent<PopupLoop>()->animator = animator;
}

}  // namespace

// Sets up the camera, input, sound and font first, then fills the page. The font comes before the
// UI because it becomes the labels' default.
void BuildGalleryScene(Scene& scene) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = Palette::kBackgroundBottom;
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>()->gameObject().AddComponent<GalleryReport>();
  AddToolSound(scene);
  UseGameFont();

  UIBuilder ui(scene, WithClick(GameStyle()));
  RectTransform* root = ui.AddCanvas("Canvas");
  // The content is laid out for 1080 × 1920 and kept whole and centred on every screen shape.
  root->gameObject().GetComponent<CanvasScaler>()->mode = CanvasScaler::Mode::Fit;
  // A fixed-size page centred on the canvas; the sections' coordinates are measured from its
  // top-left corner.
  RectTransform* page = ui.AddRect(root, "Page", Layout::At(Anchor::Center, {}, {1080, 1920}));
  ui.AddText(page, "Pimlaro gallery", TextSize::Heading, Layout::Row(Anchor::Top, -25, 90, 40, 40))->shadow = true;
  BuildArtworkStrips(ui, page);
  BuildLabelsAndButtons(ui, page);
  BuildLevelScroller(ui, page);
  BuildGiftAndPopup(ui, page);
}

}  // namespace pim
