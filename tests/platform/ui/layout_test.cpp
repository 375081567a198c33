// Canvas scaling, layout rectangles, transforms about the pivot and the grid layout on several screens.
#include <cmath>

#include "platform/ui/grid_layout_group.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

// Checks where rectangles end up for given screens, anchors, pivots, transforms and grid settings.
// Expected corners are in canvas units with the origin at the bottom left and y pointing up, and
// the canvas is laid out against a 1080 by 1920 reference. Tests change a setting and read the
// corners or sizes straight after, without running frames themselves; only the grid needs an
// explicit Apply() after each change.
class LayoutTest : public test::UITest {};

// Corner 0 is the bottom left and corner 2 the top right; for a rect that is not rotated these two
// settle the others.
void ExpectCorners(RectTransform* rt, Vec2 bl, Vec2 tr) {
  Vec2 c[4];
  rt->GetCanvasCorners(c);
  EXPECT_NEAR(c[0].x, bl.x, 1e-3);
  EXPECT_NEAR(c[0].y, bl.y, 1e-3);
  EXPECT_NEAR(c[2].x, tr.x, 1e-3);
  EXPECT_NEAR(c[2].y, tr.y, 1e-3);
}

TEST_F(LayoutTest, ScalerMatchesWidthHeightOrABlend) {
  struct Case {
    int w, h;
    float match, scale, canvasW, canvasH;
  };
  // Match 0 scales by width and 1 by height: 2400 / 1920 = 1.25, which leaves a canvas 1080 / 1.25
  // = 864 wide. At 0.5 the scale is the geometric mean of both ratios, about 1.232 for 1536x2048.
  const Case cases[] = {
      {1080, 1920, 0, 1, 1080, 1920},          {1080, 2400, 0, 1, 1080, 2400},
      {1080, 2400, 1, 1.25f, 864, 1920},       {1536, 2048, 1, 2048 / 1920.0f, 1440, 1920},
      {1536, 2048, 0, 1536 / 1080.0f, 1080, 1440},
      {1536, 2048, 0.5f, std::sqrt(1536 / 1080.0f * 2048 / 1920.0f), 1536 / std::sqrt(1536 / 1080.0f * 2048 / 1920.0f),
       2048 / std::sqrt(1536 / 1080.0f * 2048 / 1920.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    SetScreen(c.w, c.h);
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvasRect->size().x, c.canvasW, 1e-2);
    EXPECT_NEAR(canvasRect->size().y, c.canvasH, 1e-2);
  }
}

TEST_F(LayoutTest, AnchoredRectsFollowTheScreenShape) {
  // A bottom bar stretched along the bottom edge and raised, a centred panel, a full-screen inset frame.
  GameObject* barObj = scene().CreateObject("Bar", &canvasRect->transform());
  auto* bar = barObj->AddComponent<RectTransform>();
  // With anchors on both side edges, a sizeDelta.x of 0 means as wide as the parent. The pivot at
  // the bottom puts the bar's lower edge at 206 and its top at 406.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->pivot = {0.5f, 0};
  bar->sizeDelta = {0, 200};
  bar->anchoredPosition = {0, 206};
  auto* panel = scene().CreateObject("Panel", &canvasRect->transform())->AddComponent<RectTransform>();
  panel->sizeDelta = {800, 600};
  auto* frame = scene().CreateObject("Frame", &canvasRect->transform())->AddComponent<RectTransform>();
  frame->Stretch(20, 30, 40, 50);

  struct Case {
    int w, h;
    float match;
  };
  for (Case c : {Case{1080, 1920, 0}, Case{1080, 2400, 0}, Case{1536, 2048, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    SetScreen(c.w, c.h);
    scaler->matchWidthOrHeight = c.match;
    Vec2 s = canvasRect->size();
    ExpectCorners(bar, {0, 206}, {s.x, 406});
    ExpectCorners(panel, {s.x / 2 - 400, s.y / 2 - 300}, {s.x / 2 + 400, s.y / 2 + 300});
    ExpectCorners(frame, {20, 30}, {s.x - 40, s.y - 50});
    EXPECT_NEAR(frame->offsetMax().x, -40, 1e-4);
    EXPECT_NEAR(frame->offsetMin().y, 30, 1e-4);
    // Screen corners are canvas corners times the scale, origin at the bottom left.
    Vec2 w[4];
    panel->GetWorldCorners(w);
    EXPECT_NEAR(w[2].x, (s.x / 2 + 400) * canvas->ScaleFactor(), 1e-2);
    EXPECT_NEAR(w[2].y, (s.y / 2 + 300) * canvas->ScaleFactor(), 1e-2);
  }
}

TEST_F(LayoutTest, TransformScaleAndRotationActAboutThePivot) {
  RectTransform* child = Rect("c", {500, 500}, {200, 100});
  child->pivot = {0, 0};
  child->transform().SetLocalScale(0.5f);
  ExpectCorners(child, {500, 500}, {600, 550});

  child->transform().SetLocalScale(1);
  child->pivot = {0.5f, 0.5f};
  // The bottom-left corner lies (-100, -50) from the centre; a counterclockwise quarter turn makes
  // that (50, -100), so it lands on (550, 400).
  child->transform().SetLocalEulerAngles({0, 0, 90});
  Vec2 c[4];
  child->GetCanvasCorners(c);
  // A quarter turn about the centre: the 200-wide rect now stands 200 tall.
  EXPECT_NEAR(c[0].x, 550, 1e-3);
  EXPECT_NEAR(c[0].y, 400, 1e-3);
  EXPECT_TRUE(child->ContainsScreenPoint(ToScreen({500, 590})));
  EXPECT_FALSE(child->ContainsScreenPoint(ToScreen({590, 500})));

  // Nested: a child of a scaled parent shrinks with it.
  child->transform().SetLocalEulerAngles({});
  child->transform().SetLocalScale(2);
  RectTransform* inner = Rect("i", {100, 50}, {20, 20}, child);
  // The doubled parent spans 400 by 200 from (300, 400). The inner centre at (100, 50) doubles to
  // (200, 100), giving (500, 500), and its 20 units become 40, so the corners are 480 and 520.
  ExpectCorners(inner, {500 - 200 + 180, 500 - 100 + 80}, {500 - 200 + 220, 500 - 100 + 120});
}

TEST_F(LayoutTest, GridPlacesCellsFromItsStartCorner) {
  RectTransform* page = Rect("page", {540, 960}, {340, 400});
  auto* grid = page->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 20};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = Rect("cell" + std::to_string(i), {}, {1, 1}, page);
  cells[4]->gameObject().SetActive(false);
  grid->Apply();
  EXPECT_EQ(grid->Rows(), 2);
  // The block is 320 wide in a 340 rect: 10 spare on each side. Page top-left is (370, 1160).
  ExpectCorners(cells[0], {380, 1080}, {480, 1160});
  ExpectCorners(cells[2], {600, 1080}, {700, 1160});
  // The fourth cell opens the second row: its top is 1160 less a cell of 80 and a gap of 20, which
  // is 1060.
  ExpectCorners(cells[3], {380, 980}, {480, 1060});

  grid->startCorner = GridLayoutGroup::Corner::LowerRight;
  grid->Apply();
  // Filling now starts at the lower right: the page's bottom edge is 960 - 200 = 760, and the
  // second row sits above the first, at 840 + 20 = 860.
  ExpectCorners(cells[0], {600, 760}, {700, 840});
  ExpectCorners(cells[3], {600, 860}, {700, 940});

  grid->fitHeight = true;
  grid->Apply();
  // Two rows of 80 and one gap of 20 replace the page's own height of 400.
  EXPECT_NEAR(page->size().y, 180, 1e-4);
}

}  // namespace
}  // namespace pim
