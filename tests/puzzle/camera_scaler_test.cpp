// Screen fitting on phone shapes from wide tablets to very tall phones, with both camera kinds.
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/camera_scaler.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

// Builds one camera and a set of plain objects per case, lets the scaler adjust them to a given
// screen, and compares eleven resulting numbers with a table row. Fit gathers the numbers into a
// Result, and the test walks two Results as float arrays, so the member order in Result must match
// both Fit's return list and the table rows. The objects go into the fixture's scene, which the
// test empties after each case.
class CameraScalerTest : public test::EngineTest {
 protected:
  struct Result {
    float size, fov, cameraY, up, down, scale, topBar, scroll, scrollY, scaleX, match;
  };

  Result Fit(int w, int h, bool is3D) {
    Scene& s = scene();
    GameObject* cam = s.CreateObject("Camera");
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographic = !is3D;
    GameObject* up = s.CreateObject("Up");
    GameObject* down = s.CreateObject("Down");
    GameObject* big = s.CreateObject("Big");
    GameObject* bar = s.CreateObject("Bar");
    GameObject* wide = s.CreateObject("Wide");
    RectTransform* scroll = s.CreateObject("Scroll")->AddComponent<RectTransform>();
    scroll->sizeDelta = {1000, 1200};
    CanvasScaler* ui = s.CreateObject("Canvas")->AddComponent<CanvasScaler>();
    // Starts halfway so that a change shows: the 1080 x 1920 row keeps 0.5, the taller screens end
    // at 0 and the tablet at 1.
    ui->matchWidthOrHeight = 0.5f;
    // Fields are set as a scene designer would, then the component fits once.
    s.BeginBuild();
    CameraScaler* fit = cam->AddComponent<CameraScaler>();
    fit->m_Canvas = {ui};
    fit->m_TopBar = {bar};
    fit->m_ScaleObjects = {big};
    fit->m_UpObjects = {up};
    fit->m_DownObjects = {down};
    fit->m_DownScrolls = {scroll};
    fit->m_ScaleXObjects = {wide};
    fit->m_Is3D = is3D;
    // No frame runs before the results are read, so the screen size has to be in place before
    // EndBuild.
    Screen::Set(w, h);
    s.EndBuild();
    return {camera->orthographicSize, camera->fieldOfView, cam->transform().position().y,
            up->transform().position().y, down->transform().position().y, big->transform().localScale().x,
            bar->transform().position().y, scroll->sizeDelta.y, scroll->anchoredPosition.y,
            wide->transform().localScale().x, ui->matchWidthOrHeight};
  }
};

TEST_F(CameraScalerTest, FitsTheScreenShape) {
  struct Case {
    int w, h;
    bool is3D;
    Result expected;
  };
  // On the taller orthographic rows the size grows to keep the half width: 10.8 * 1080 / 2160 and
  // 12 * 1080 / 2400 both give 5.4, as does 9.6 * 1080 / 1920. The tablet keeps 9.6 and shows 7.2,
  // hence scaleX 7.2 / 5.4 = 1.3333.
  const Case cases[] = {
      {1080, 1920, false, {9.6f, 60, 0, 0, 0, 1, 0, 1200, 0, 1, 0.5f}},
      {1080, 2160, false, {10.8f, 60, 0, 1.2f, -1.2f, 1.125f, 0, 1200, 0, 1, 0}},
      {1080, 2400, false, {12, 60, 1, 1.4f, -2.4f, 1.25f, -100, 1100, -100, 1, 0}},
      {1080, 2160, true, {9.6f, 63.75f, 0, 0, 0, 1.125f, 0, 1200, 0, 1, 0}},
      {1536, 2048, false, {9.6f, 60, 0, 0, 0, 1, 0, 1200, 0, 1.3333334f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.is3D ? " perspective" : ""));
    Result r = Fit(c.w, c.h, c.is3D);
    const float* got = &r.size;
    const float* want = &c.expected.size;
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << "field " << i;
    scene().DestroyAll(true);
  }
}

}  // namespace
}  // namespace pim
