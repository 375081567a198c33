// What images and labels put into the draw list: nine-slice corners, fills, crisp text sizes, subtree alpha.
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

// One glyph quad per character, 0.6 em wide, at baked sizes 16, 32 and 64.
class FakeFont : public UIFont {
 public:
  int SizeCount() const override { return 3; }
  float BakedSize(int i) const override { return 16.0f * static_cast<float>(1 << i); }
  TextureId Texture(int i) const override { return 100 + i; }
  Vec2 Layout(std::string_view text, int i, TextAlign, std::vector<GlyphQuad>& out) const override {
    float s = BakedSize(i);
    for (std::size_t k = 0; k < text.size(); ++k) {
      float x = static_cast<float>(k) * s * 0.6f;
      out.push_back({x, 0, x + s * 0.6f, s, 0, 0, 1, 1});
    }
    return {static_cast<float>(text.size()) * s * 0.6f, s};
  }
};

class GraphicsTest : public test::UITest {
 protected:
  DrawList& Draw() {
    list.Clear();
    canvas->DrawOverlay(list, Screen::width(), Screen::height());
    return list;
  }
  DrawList list;
  FakeFont font;
};

TEST_F(GraphicsTest, SlicedImageKeepsItsCornersAndFillCutsTheRect) {
  Sprite panel;
  panel.texture = 7;
  panel.size = {1, 1};
  panel.pixelWidth = panel.pixelHeight = 100;
  panel.border[0] = panel.border[1] = panel.border[2] = panel.border[3] = 20;
  UIImage* img = Panel("panel", {540, 960}, {600, 300});
  img->sprite = &panel;
  img->type = UIImage::Type::Sliced;
  const auto& v = Draw().vertices();
  ASSERT_EQ(v.size(), 9u * 4u);
  // First quad is the top-left corner: 20 units square in draw pixels (y down from the top).
  EXPECT_FLOAT_EQ(v[0].x, 240);
  EXPECT_FLOAT_EQ(v[0].y, 1920 - 1110);
  EXPECT_FLOAT_EQ(v[1].x - v[0].x, 20);
  EXPECT_FLOAT_EQ(v[1].u, 0.2f);

  img->type = UIImage::Type::Filled;
  img->fillAmount = 0.25f;
  const auto& f = Draw().vertices();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_FLOAT_EQ(f[1].x - f[0].x, 150);
  EXPECT_FLOAT_EQ(f[1].u, 0.25f);
}

TEST_F(GraphicsTest, LabelPicksTheBakedSizeNearestItsScreenSize) {
  Label* label = Rect("label", {540, 960}, {600, 100})->gameObject().AddComponent<Label>();
  label->font = &font;
  label->fontSize = 48;
  label->SetText("Play");
  struct Case {
    int w, h;
    float baked;
  };
  // 48 units is 48 px at 1080 wide, 24 px at 540, 96 px at 2160.
  for (Case c : {Case{1080, 1920, 64}, Case{540, 960, 32}, Case{2160, 3840, 64}}) {
    SetScreen(c.w, c.h);
    Draw();
    EXPECT_EQ(label->lastBakedSize(), c.baked) << c.w;
  }
  SetScreen(1080, 1920);
  label->outline = true;
  label->shadow = true;
  const DrawList& l = Draw();
  EXPECT_EQ(l.vertices().size(), 4u * 4u * (1 + 8 + 1));  // shadow, eight outline offsets, face
  EXPECT_EQ(l.commands().back().texture, 102);

  // Too wide for its rect: shrinks to fit and takes a smaller bake.
  label->outline = label->shadow = false;
  label->shrinkToFit = true;
  label->SetText("A very long caption indeed");
  Draw();
  EXPECT_EQ(label->lastBakedSize(), 32);
}

TEST_F(GraphicsTest, GroupAlphaFadesTheSubtreeAndZeroDrawsNothing) {
  UIImage* back = Panel("back", {540, 960}, {400, 400});
  back->color = Color{1, 1, 1, 0.8f};
  Panel("child", {200, 200}, {100, 100}, back->rectTransform());
  auto* group = back->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  const auto& v = Draw().vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].a, 102);  // 0.8 * 0.5
  EXPECT_EQ(v[4].a, 128);
  group->alpha = 0;
  EXPECT_TRUE(Draw().vertices().empty());
}

}  // namespace
}  // namespace pim
