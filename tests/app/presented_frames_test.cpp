// The real game, headless, through a level, a coin flight, a win and changes of screen: every frame whose
// picture differs from the one before is presented and no other, and no picture changes while the frame
// before said nothing was due, unless input came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/flow/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/game_manager.h"
#include "screens/ui_manager.h"
#include "support/bot.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

constexpr int kWidth = 360, kHeight = 640;

// Looks at every frame as a window would: draws it in software to see its pixels, and builds its draw list
// to see what it asks to be drawn.
class PictureWatch {
 public:
  explicit PictureWatch(HeadlessBackend& backend) : m_Backend(backend), m_Frame(kWidth, kHeight) {
    backend.CountPresents(true);
    backend.SetRenderHook([](Scene&, void* self) { static_cast<PictureWatch*>(self)->Look(); }, this);
  }
  ~PictureWatch() { m_Backend.SetRenderHook(nullptr, nullptr); }

  int frames = 0, changed = 0;
  std::vector<std::string> faults;
  std::string stage;

 private:
  void Look() {
    ASSERT_TRUE(m_Frame.Render());
    const bool presented = m_Backend.presents() != m_Presents;
    m_Presents = m_Backend.presents();
    m_Frame.CopyPixels(m_Pixels);
    const bool pixelsDiffer = frames == 0 || m_Pixels != m_LastPixels;
    const DrawList& list = m_Frame.frame().drawList();
    const bool listDiffers = frames == 0 || !list.SameAs(m_LastList);
    const InputState& in = Input::State();
    const bool input = in.pressed || in.released || in.held || in.keysDown.any();
    const double time = Time::timeAsDouble();
    // Still what the frame before said, which the engine works out after the frame has been drawn.
    const double quietUntil = frames > 0 ? m_LastTime + Engine::Current()->secondsUntilDue() : 0;
    const std::string at = stage + ", frame " + std::to_string(frames) + " at " + std::to_string(time) + " s";
    if (pixelsDiffer && !presented) faults.push_back(at + ": the picture changed and was not presented");
    if (presented != listDiffers) faults.push_back(at + (presented ? ": presented an unchanged frame" : ": a new frame was not presented"));
    if (pixelsDiffer && !input && time + 1e-6 < quietUntil) faults.push_back(at + ": changed while nothing was due");
    changed += pixelsDiffer;
    ++frames;
    m_LastPixels.swap(m_Pixels);
    m_LastList = list;
    m_LastTime = time;
  }

  HeadlessBackend& m_Backend;
  SoftwareFrameRenderer m_Frame;
  std::vector<std::uint8_t> m_Pixels, m_LastPixels;
  DrawList m_LastList;
  long long m_Presents = 0;
  double m_LastTime = 0;
};

class PresentedFramesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Step() { app->engine()->Step(); }
  bool RunUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && !done(); ++i) Step();
    return done();
  }
  Button* Find(const std::string& id) {
    std::vector<Button*> all;
    for (GameObject* root : app->engine()->scene().RootObjects()) root->GetComponentsInChildren(all);
    for (Button* b : all)
      if (b->id == id && b->isActiveAndEnabled() && b->interactable()) return b;
    return nullptr;
  }
  // Waits for the control to show, then presses and lets go on it, a frame each.
  void Tap(const std::string& id) {
    ASSERT_TRUE(RunUntil([&] { return Find(id) != nullptr; }, 300)) << "no " << id;
    Frames(30);  // done growing into place
    Vec2 c[4];
    Find(id)->GetComponent<RectTransform>()->GetWorldCorners(c);
    const Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    app->headless()->PressAt(at);
    Step();
    app->headless()->ReleaseAt(at);
    Step();
  }
  void Back() {
    app->headless()->PressKey(Key::Escape);
    Step();
  }

  test::TempDir dir;
  std::unique_ptr<App> app;
  std::unique_ptr<PictureWatch> watch;
};

TEST_F(PresentedFramesTest, EveryChangedPictureIsPresentedAndNoOther) {
  std::string error;
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  // A returning player: the first launch's guided level is behind them.
  auto first = CommandLine::Parse({"--headless", "--data", dir.Path(), "--size", size, "--frames", "2"}, error);
  ASSERT_TRUE(first) << error;
  {
    EngineContext launch;
    EXPECT_EQ(App(*first).Run(), 0);
  }
  auto options = CommandLine::Parse({"--headless", "--data", dir.Path(), "--size", size, "--level", "0-0-1"}, error);
  ASSERT_TRUE(options) << error;
  app = std::make_unique<App>(*options);
  ASSERT_TRUE(app->Start());
  watch = std::make_unique<PictureWatch>(*app->headless());

  watch->stage = "a level";
  Frames(60);
  watch->stage = "a coin flight";
  Tap("UIIngame.OnWatchForHint");
  Frames(180);
  watch->stage = "the win";
  GameManager* game = GameManager::Instance();
  test::PlayToTheWin(*app->headless(), *app->engine(), *game);
  watch->stage = "the result";
  Tap("UIPanelResult.OnNext");
  Frames(120);
  watch->stage = "the pause popup";
  Back();
  Frames(120);
  watch->stage = "a change to the level list";
  Tap("UIPanelPause.OnBackToLevel");
  Frames(120);
  watch->stage = "back to the menus";
  Back();
  Frames(120);
  Back();
  Frames(240);

  EXPECT_EQ(UIManager::Instance()->screen(), ScreenState::MainMenu);
  EXPECT_TRUE(watch->faults.empty()) << watch->faults.size() << " faults, the first: " << watch->faults.front();
  // Most of it sits still, the menus' backdrop included: the picture changes in a fraction of the frames.
  EXPECT_GT(watch->changed, 50);
  EXPECT_LT(watch->changed * 2, watch->frames);
}

}  // namespace
}  // namespace pim
