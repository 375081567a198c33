// A backend with a real screen, whichever the build has: a desktop window, or the browser's canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/backend.h"

namespace pim {

struct WindowOptions {
  int width = 540;  // window size in points; the drawable may hold more pixels on high-DPI screens
  int height = 960;
  std::string title = "Pimlaro";
  bool fullscreen = false;
  bool vsync = true;  // off only for benchmarks that want the cost of a frame, not the display's rate
  bool hidden = false;
  // Called once the display system is up, before the window and its renderer are made, which take the
  // longest: the moment to start work on other threads. Earlier, a second thread would slow the display's
  // own start (X11 reads its input-method tables a character at a time, locking each once a process has
  // more than one thread).
  std::function<void()> displayStarted;
};

class WindowBackend : public Backend {
 public:
  // False when no screen to draw on could be had; the reason is in the log.
  virtual bool ok() const = 0;
  // Calls frame once per display frame, at most at the application's target frame rate, until it returns
  // false. In the browser the page's animation frames call it and this never returns to its caller.
  virtual void RunFrames(const std::function<bool()>& frame) = 0;

  // The build's own kind: an SDL window on the desktop, the page's canvas in the browser. The browser
  // takes its size from the page, not from the options.
  static std::unique_ptr<WindowBackend> Open(const WindowOptions& options);
};

}  // namespace pim
