// The scroll view: dragging, inertia after a flick, the elastic return and the normalised position.
#include <cmath>

#include "platform/ui/scroll_rect.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

class ScrollRectTest : public test::UITest {
 protected:
  void SetUp() override {
    // A 400-high viewport over a 1600-high content, pinned at its top.
    UIImage* view = Panel("view", {540, 960}, {600, 400});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = Rect("content", {}, {0, 1600}, view->rectTransform());
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {};
    scroll->content = content;
    Frames(1);
  }
  // Drags by dy canvas units in `frames` steps, then releases.
  void Drag(float dy, int frames) {
    Vec2 p{540, 960};
    Press(p);
    for (int i = 1; i <= frames; ++i) Move({p.x, p.y + dy * static_cast<float>(i) / static_cast<float>(frames)});
    Release({p.x, p.y + dy});
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, FlickKeepsGoingAndSlowsToAStop) {
  Drag(300, 6);
  float atRelease = content->anchoredPosition.y;
  EXPECT_GT(atRelease, 250);
  EXPECT_GT(scroll->velocity.y, 1000);
  float v0 = scroll->velocity.y;
  Frames(10);
  EXPECT_GT(content->anchoredPosition.y, atRelease + 100);
  EXPECT_LT(scroll->velocity.y, v0);
  Frames(600);
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_EQ(content->anchoredPosition.x, 0);  // the locked axis never moves
  EXPECT_NEAR(content->anchoredPosition.y, 1200, 0.5);  // ran into the far end and settled there
}

TEST_F(ScrollRectTest, OverDragStretchesLessThanTheFingerAndSpringsBack) {
  scroll->inertia = false;
  Drag(-300, 6);  // pull the top end down, past the start
  float pulled = content->anchoredPosition.y;
  EXPECT_LT(pulled, -20);
  EXPECT_GT(pulled, -300);  // rubber band: less than the finger moved
  Frames(10);
  EXPECT_GT(content->anchoredPosition.y, pulled);
  Frames(120);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);  // top end
}

TEST_F(ScrollRectTest, NormalizedPositionSpansTheScrollRange) {
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3);
  scroll->SetNormalizedPosition({0, 0.25f});
  EXPECT_NEAR(content->anchoredPosition.y, 900, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4);
}

}  // namespace
}  // namespace pim
