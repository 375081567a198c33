// The screen-change mask: open, it leaves nothing on screen at any shape; closed, it covers everything.
#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "screens/transition_mask.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

class TransitionMaskTest : public test::UITest {
 protected:
  // The mask over the whole canvas with its shape at the given scale, drawn once: the triangles it left.
  std::size_t Drawn(int w, int h, float scale) {
    SetScreen(w, h);
    scaler->mode = CanvasScaler::Mode::FitTurned;
    if (!mask) {
      RectTransform* rect = Rect("Mask", {}, {});
      rect->Stretch();
      mask = rect->gameObject().AddComponent<TransitionMask>();
      RectTransform* shape = Rect("Shape", {}, {10, 10}, rect);
      mask->m_Shape = &shape->gameObject();
      mask->openScale = 30;
    }
    mask->m_Shape->transform().SetLocalScale({scale, scale, 1});
    DrawList list;
    canvas->DrawOverlay(list, w, h);
    return list.vertices().size();
  }
  TransitionMask* mask = nullptr;
};

TEST_F(TransitionMaskTest, OpenItShowsNothingAtAnyShapeAndClosedItCoversAll) {
  struct Case {
    int w, h;
  };
  for (const Case& c : {Case{1080, 1920}, Case{400, 1500}, Case{900, 700}, Case{2400, 1080}, Case{16, 8192}, Case{8192, 16}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(Drawn(c.w, c.h, 30), 0u) << "no edge or corner left on screen";
    EXPECT_TRUE(mask->FullyOpen());
    EXPECT_GT(Drawn(c.w, c.h, 0), 0u);
    EXPECT_FALSE(mask->FullyOpen());
    EXPECT_GT(Drawn(c.w, c.h, 15), 0u) << "half open, the window's edge shows";
  }
}

}  // namespace
}  // namespace pim
