// The UI builder: where each layout puts a rect, and what buttons, panels, icons and labels are made of.
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_builder.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

// Builds controls through `UIBuilder` on the fixture's canvas and checks where they land, what
// they are made of and which of them takes a tap. `SetUp` registers the sprites the builder looks
// up by name, so it has to run before any control is made. Style clicks and button listeners write
// to the one `calls` list, which lets a test check both who was called and in what order. Rects
// are read and taps sent after a frame has run on the new controls.
class UIBuilderTest : public test::UITest {
 protected:
  void SetUp() override {
    // Only the panel sprite is given a border; the two plain ones keep the default.
    Sprite panel;
    panel.name = "panel";
    panel.border[0] = panel.border[1] = panel.border[2] = panel.border[3] = 12;
    SpriteLibrary::Add(panel);
    for (const char* name : {"button_green", "icon_close"}) {
      Sprite plain;
      plain.name = name;
      SpriteLibrary::Add(plain);
    }
    style.onAnyClick = [this] { calls.push_back("style"); };
  }
  // Bottom-left and top-right corners in canvas units (the canvas is the 1080 × 1920 screen at scale 1).
  static std::pair<Vec2, Vec2> Corners(const Component* c) {
    Vec2 v[4];
    c->gameObject().GetComponent<RectTransform>()->GetCanvasCorners(v);
    return {v[0], v[2]};
  }

  UIStyle style;
  std::vector<std::string> calls;
};

TEST_F(UIBuilderTest, LayoutsPlaceRectsByAnchorInReferenceUnits) {
  UIBuilder ui(scene(), style);
  struct Case {
    const char* what;
    Layout layout;
    Vec2 min, max;
  } cases[] = {
      {"top-left corner, 40 in", Layout::At(Anchor::TopLeft, {40, -40}, {100, 50}), {40, 1830}, {140, 1880}},
      {"bottom-right corner, 40 in", Layout::At(Anchor::BottomRight, {-40, 40}, {100, 50}), {940, 40}, {1040, 90}},
      {"centre, moved", Layout::At(Anchor::Center, {10, 20}, {100, 50}), {500, 955}, {600, 1005}},
      {"centred on a mock-up point", Layout::CentreAt(Anchor::TopLeft, {100, -100}, {100, 50}), {50, 1795}, {150, 1845}},
      {"filled with margins", Layout::Fill(10, 20, 30, 40), {10, 20}, {1050, 1880}},
      {"a row under the top", Layout::Row(Anchor::Top, -60, 100, 24, 24), {24, 1760}, {1056, 1860}},
      {"a row on the bottom", Layout::Row(Anchor::Bottom, 30, 100), {0, 30}, {1080, 130}},
      {"a column on the right", Layout::Column(Anchor::Right, -10, 200, 5, 5), {870, 5}, {1070, 1915}},
  };
  // `At` puts the rect's own matching corner or edge on the anchor: top-left with {40, -40} and
  // 100 × 50 has its top at 1920 - 40 = 1880 and its bottom at 1830. `CentreAt` puts the centre
  // there instead, so {100, -100} gives 100 ± 50 across and 1820 ± 25 up. `Fill` takes left,
  // bottom, right, top: 1080 - 30 = 1050 and 1920 - 40 = 1880.
  std::vector<RectTransform*> rects;
  for (const Case& c : cases) rects.push_back(ui.AddRect(canvasRect, c.what, c.layout));
  Frames(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const auto [min, max] = Corners(rects[i]);
    EXPECT_NEAR(min.x, cases[i].min.x, 1e-3);
    EXPECT_NEAR(min.y, cases[i].min.y, 1e-3);
    EXPECT_NEAR(max.x, cases[i].max.x, 1e-3);
    EXPECT_NEAR(max.y, cases[i].max.y, 1e-3);
  }
}

TEST_F(UIBuilderTest, ButtonsCarryTheirIdCaptionAndTheStyleClick) {
  UIBuilder ui(scene(), style);
  Button* play = ui.AddButton(canvasRect, "UIMainMenu.OnPlay", "Play", Layout::At(Anchor::Center, {}, {400, 150}));
  Button* close = ui.AddIconButton(canvasRect, "UIPopup.OnClose", "icon_close", Layout::At(Anchor::TopRight, {-20, -20}, {130, 130}));
  play->onClick.AddListener([this] { calls.push_back("play"); });
  Frames(1);
  EXPECT_EQ(play->id, "UIMainMenu.OnPlay");
  // The id is also the object's name, so a scene search by id finds the button.
  EXPECT_EQ(scene().Find("UIMainMenu.OnPlay"), &play->gameObject());
  const Label* caption = play->gameObject().GetComponentInChildren<Label>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Play");
  EXPECT_EQ(caption->fontSize, style.button);
  const UIImage* icon = close->gameObject().transform().children().at(0)->gameObject().GetComponent<UIImage>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->sprite, SpriteLibrary::Get("icon_close"));
  EXPECT_TRUE(icon->preserveAspect);
  EXPECT_FALSE(icon->raycastTarget) << "the face takes the tap, not the icon";

  Tap({540, 960});
  // The style's click comes before the button's own listener, and the close button in the corner
  // adds nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"style", "play"}));
}

// A face drawn smaller than a finger keeps its drawing and takes the taps around it, up to the style's
// minimum each way; a stretched side follows its parent, a large enough side takes no more than it shows.
TEST_F(UIBuilderTest, ControlsDrawnSmallerThanAFingerTakeTapsFromAroundThem) {
  style.minControlSide = 150;
  UIBuilder fingers(scene(), style);
  Button* tiny = fingers.AddButton(canvasRect, "T.Tiny", "x", Layout::At(Anchor::Center, {}, {100, 80}));
  Button* strip = fingers.AddButton(canvasRect, "T.Strip", "y", Layout::Row(Anchor::Bottom, 0, 90, 10, 10));
  Button* fine = fingers.AddButton(canvasRect, "T.Fine", "z", Layout::At(Anchor::Top, {}, {160, 160}));
  for (Button* b : {tiny, strip, fine}) {
    // The id is copied into the listener, which runs long after this loop's variables are gone.
    const std::string id = b->id;
    b->onClick.AddListener([this, id] { calls.push_back(id); });
  }
  Frames(1);
  EXPECT_EQ(tiny->GetComponent<RectTransform>()->size(), (Vec2{100, 80})) << "drawn as laid out";
  EXPECT_EQ(strip->GetComponent<RectTransform>()->size(), (Vec2{1060, 90}));
  struct Case {
    Vec2 at;  // canvas units, the screen at scale 1
    const char* hit;
  };
  // Each short side grows evenly about its centre to 150. The tiny button reaches 75 from its
  // centre both ways, so 74 hits and 76 misses. The strip covers 0 to 90 and gains 30 at each end,
  // so it ends at 120. The 160 square is large enough already and stops at its drawn edge, 80 from
  // the centre and 160 below the top.
  const Case cases[] = {
      {{540 + 74, 960}, "T.Tiny"}, {{540, 960 - 74}, "T.Tiny"}, {{540 + 76, 960}, ""}, {{540, 960 + 76}, ""},
      {{540, 119}, "T.Strip"},     {{540, 121}, ""},
      {{540 + 79, 1920 - 10}, "T.Fine"}, {{540 + 81, 1920 - 10}, ""}, {{540, 1920 - 161}, ""},
  };
  // The table is taken as a reference to an array of any length, which lets the two tables of
  // different sizes share one check.
  auto check = [&](const auto& table) {
    for (const Case& c : table) {
      SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y);
      calls.clear();
      Tap(c.at);
      std::vector<std::string> want;
      // An empty `hit` expects no call at all, not even the style's.
      if (*c.hit) want = {"style", c.hit};
      EXPECT_EQ(calls, want);
    }
  };
  check(cases);
  // Laid out again smaller, as a turned screen's layout may, it still takes taps over a finger.
  Layout::At(Anchor::Center, {}, {60, 40}).ApplyTo(*tiny->GetComponent<RectTransform>());
  Frames(1);
  // The margin has to follow the new size: 30 + 45 across and 20 + 55 up both make 75 again. With
  // the old margins of 25 and 35 the reach would be 55, and the taps at 74 would miss.
  const Case smaller[] = {{{540 + 74, 960}, "T.Tiny"}, {{540, 960 + 74}, "T.Tiny"}, {{540 + 76, 960}, ""}};
  check(smaller);
}

TEST_F(UIBuilderTest, PanelsSliceAndCatchThePointerImagesAndTextDoNot) {
  UIBuilder ui(scene(), style);
  UIImage* panel = ui.AddPanel(canvasRect, "Popup", Layout::At(Anchor::Center, {}, {800, 600}));
  UIImage* plain = ui.AddImage(canvasRect, "button_green", Layout::Fill());
  Label* title = ui.AddText(canvasRect, "Paused", TextSize::Title, Layout::Row(Anchor::Top, 0, 100));
  EXPECT_EQ(panel->gameObject().name(), "Popup");
  EXPECT_EQ(panel->sprite, SpriteLibrary::Get("panel"));
  EXPECT_EQ(panel->type, UIImage::Type::Sliced);
  EXPECT_TRUE(panel->raycastTarget);
  EXPECT_EQ(plain->type, UIImage::Type::Simple);
  EXPECT_FALSE(plain->raycastTarget);
  EXPECT_EQ(title->fontSize, style.title);
  EXPECT_TRUE(title->shrinkToFit);
  EXPECT_FALSE(title->raycastTarget);
  // A press on the panel lands on the panel, whatever lies below it.
  Frames(1);
  // The image added after the panel fills the whole canvas and covers this point too, but it is no
  // raycast target, so the press passes it by.
  EXPECT_EQ(canvas->Raycast(ToScreen({540, 960})), &panel->gameObject());
}

}  // namespace
}  // namespace pim
