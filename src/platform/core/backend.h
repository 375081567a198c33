// What the frame loop needs from a platform: a clock, input, the screen and a place to draw.
#pragma once

#include "platform/base/engine_context.h"
#include "platform/core/input.h"

namespace pim {

class Scene;

struct BackendEvents {
  bool quit = false;
  bool focusChanged = false;
  bool focused = true;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Seconds since the backend started: real time on a device, simulated in headless runs.
  virtual double Now() = 0;
  virtual void PollEvents(InputState& input, BackendEvents& events) = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Shows the frame, drawing and presenting it only when it differs from the one on the screen; true when
  // it did. A backend that never shows anything says false.
  virtual bool Render(Scene& scene) = 0;
  virtual bool IsHeadless() const = 0;
  // Called by a loop that paces itself between frames; a backend whose frames are paced for it (a browser,
  // a simulated clock) does nothing.
  virtual void WaitForNextFrame(int /*targetFrameRate*/) {}
  // Told after each frame: seconds of the frame clock until the game has anything to do if no input comes
  // (0: the next frame; infinity: nothing until input, a change of the window or work from another thread).
  // A loop that paces itself sleeps that long instead of running frames that would show nothing new.
  virtual void SetNextFrameDue(double /*seconds*/) {}
  // How much of the time since the frame before was slept because nothing was due (never more than it was
  // told): the frame clock counts that in full, where it cuts a stall short. Reading it starts again from 0.
  virtual double TakeRestedTime() { return 0; }
};

class Screen {
 public:
  static int width() { return S().width; }
  static int height() { return S().height; }
  static void Set(int w, int h) { S() = {w, h}; }

 private:
  struct Size {
    int width = 1080;
    int height = 1920;
  };
  static Size& S() { return EngineContext::Current().Get<Size>(); }
};

}  // namespace pim
