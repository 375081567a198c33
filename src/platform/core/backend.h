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
  virtual void Render(Scene& scene) = 0;
  virtual bool IsHeadless() const = 0;
  // Called by a loop that paces itself between frames; a backend whose frames are paced for it (a browser,
  // a simulated clock) does nothing.
  virtual void WaitForNextFrame(int /*targetFrameRate*/) {}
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
