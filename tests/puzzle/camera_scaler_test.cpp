// The view follows the game's canvas on phone, tablet and desktop shapes, turned either way, at start and
// after the screen changes size.
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/camera_scaler.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

class CameraScalerTest : public test::EngineTest {};

// A hundred canvas units to a world unit: the view is as many world units high as the canvas has hundreds.
TEST_F(CameraScalerTest, TheViewIsTheCanvasInWorldUnitsAtStartAndAfterEveryResize) {
  struct Case {
    int w, h;
    float halfHeight;
  };
  const Case cases[] = {
      {1080, 1920, 9.6f}, {1080, 2400, 12}, {720, 1280, 9.6f}, {1536, 2048, 9.6f},  // portrait
      {2400, 1080, 5.4f}, {2048, 1536, 7.2f}, {1180, 820, 6.6712f},                  // landscape
      {800, 800, 9.6f},   {400, 1500, 20.25f},                                        // square, very tall
  };
  for (bool atStart : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (atStart ? " at start" : " after a resize"));
      backend.SetScreenSize(atStart ? c.w : 1080, atStart ? c.h : 1920);
      Screen::Set(atStart ? c.w : 1080, atStart ? c.h : 1920);
      Scene& s = scene();
      s.BeginBuild();
      GameObject* root = s.CreateObject("Canvas");
      root->AddComponent<RectTransform>();
      auto* scaler = root->AddComponent<CanvasScaler>();
      scaler->mode = CanvasScaler::Mode::FitTurned;
      Canvas* canvas = root->AddComponent<Canvas>();
      GameObject* cam = s.CreateObject("Camera");
      Camera* camera = cam->AddComponent<Camera>();
      cam->AddComponent<CameraScaler>()->m_Canvas = scaler;
      s.EndBuild();
      Frames(1);
      backend.SetScreenSize(c.w, c.h);
      Frames(1);
      EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-3f);
      EXPECT_NEAR(camera->orthographicSize * 200, canvas->size().y, 0.05f);
      s.DestroyAll(true);
    }
  }
}

}  // namespace
}  // namespace pim
