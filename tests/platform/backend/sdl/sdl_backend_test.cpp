// A window presents only a picture that differs from the one it shows, nothing while it is hidden, and its
// loop sleeps until the game's next due time or until something wakes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/engine.h"
#include "platform/io/main_thread_dispatcher.h"
#include "platform/render/overlay.h"

namespace pim {
namespace {

// A flat square in screen space, in a colour the test sets.
class Square : public OverlayDrawer {
 public:
  Color color = Color::Hex(0xCC3322);
  void DrawOverlay(DrawList& list, int, int) override {
    const Vec2 corners[4] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
    list.AddQuad(kNoTexture, corners, {0, 0, 1, 1}, color);
  }
};

// The dummy video driver: a real SDL window and software renderer, no display needed.
class Window : public SdlBackend {
 public:
  Window() : SdlBackend(Options()) {}
  static WindowOptions Options() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    return options;
  }
  SDL_Window* sdl() const { return window(); }
};

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    Overlays::Register(&square);
  }
  void TearDown() override { Overlays::Unregister(&square); }

  Window window;
  Engine engine{window};
  Square square;
};

TEST_F(SdlBackendTest, PresentsOnlyAChangedPictureAndNothingWhileHidden) {
  engine.Step();
  EXPECT_EQ(window.presents(), 1);
  engine.RunFrames(3);
  EXPECT_EQ(window.presents(), 1) << "the same picture is not drawn again";
  square.color = Color::Hex(0x2244CC);
  engine.Step();
  EXPECT_EQ(window.presents(), 2);

  SDL_HideWindow(window.sdl());
  square.color = Color::Hex(0x22CC44);
  engine.RunFrames(3);
  EXPECT_EQ(window.presents(), 2) << "a hidden window draws nothing";
  SDL_ShowWindow(window.sdl());
  engine.Step();
  EXPECT_EQ(window.presents(), 3) << "shown again, it draws what is there now";

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window.sdl());
  SDL_PushEvent(&exposed);
  engine.Step();
  EXPECT_EQ(window.presents(), 4) << "uncovered, the same picture is drawn again";
}

TEST_F(SdlBackendTest, RestsUntilWorkFromAnotherThreadWakesIt) {
  engine.Step();
  window.SetNextFrameDue(std::numeric_limits<double>::infinity());
  bool ran = false;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    MainThreadDispatcher::Main().Post([&] { ran = true; });
  });
  window.WaitForNextFrame(60);  // returns only once woken
  worker.join();
  EXPECT_GT(window.TakeRestedTime(), 0) << "the sleep counts as a rest";
  engine.Step();
  EXPECT_TRUE(ran);
  EXPECT_EQ(window.TakeRestedTime(), 0) << "read once";

  // A rest with a due time never counts for more than it was told, however long the sleep took.
  window.SetNextFrameDue(0.05);
  window.WaitForNextFrame(60);
  EXPECT_LE(window.TakeRestedTime(), 0.05);
}

// Any event ends a rest, yet a frame still follows the one before no sooner than the frame rate allows: a mouse
// moving over the window must not run the game at the rate of its events.
TEST_F(SdlBackendTest, AnEventEndsARestButNotBeforeAFramesTime) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  for (int i = 0; i < 3; ++i) {
    const Uint64 before = SDL_GetPerformanceCounter();
    engine.Step();
    window.SetNextFrameDue(std::numeric_limits<double>::infinity());
    SDL_Event moved{};
    moved.type = SDL_MOUSEMOTION;
    moved.motion.windowID = SDL_GetWindowID(window.sdl());
    SDL_PushEvent(&moved);
    window.WaitForNextFrame(60);  // returns, woken by the move
    const double gap = static_cast<double>(SDL_GetPerformanceCounter() - before) / static_cast<double>(freq);
    EXPECT_GE(gap, 1.0 / 60);
  }
}

}  // namespace
}  // namespace pim
