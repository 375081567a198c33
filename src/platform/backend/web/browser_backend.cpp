// The page side of the browser backend: the main loop, back presses, audio resume and the first frame.
#include "platform/backend/web/browser_backend.h"

#include <emscripten.h>

#include "platform/io/log.h"

namespace pim {
namespace {

// Installed once: a history entry that the back button or gesture pops instead of leaving the game (put
// back on the next touch, since browsers skip entries made without one), and the audio context resumed on
// a gesture; touchstart does not count as one, so touchend, pointerup and keys do the work.
EM_JS(void, pim_install_page_hooks, (), {
  var page = Module["pimlaroPage"] = Module["pimlaroPage"] || {};
  page.backPresses = 0;
  var armed = false;
  function gesture() {
    var audio = Module["SDL2"] && Module["SDL2"].audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    if (!armed) {
      armed = true;
      history.pushState({pimlaro: true}, "");
    }
  }
  ["touchend", "pointerup", "mouseup", "keydown"].forEach(function(kind) {
    document.addEventListener(kind, gesture, true);
  });
  window.addEventListener("popstate", function() {
    if (!armed) return;
    armed = false;
    page.backPresses++;
  });
});

EM_JS(int, pim_take_back_presses, (), {
  var page = Module["pimlaroPage"];
  var n = page ? page.backPresses : 0;
  if (page) page.backPresses = 0;
  return n;
});

EM_JS(void, pim_tell_first_frame, (), {
  if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

EM_JS(void, pim_leave_page, (), {
  history.back();
});

WindowOptions ForThePage(WindowOptions options) {
  options.fullscreen = false;
  options.hidden = false;
  // The animation frames pace the loop; asking SDL for vsync before the loop exists only draws a warning.
  options.vsync = false;
  return options;
}

std::function<bool()>& LoopFrame() {
  static std::function<bool()> frame;
  return frame;
}

void RunLoopFrame() {
  if (LoopFrame()()) return;
  emscripten_cancel_main_loop();
  Log::Info("The game has ended");
  pim_leave_page();
}

}  // namespace

BrowserBackend::BrowserBackend(const WindowOptions& options) : SdlBackend(ForThePage(options)) {
  pim_install_page_hooks();
}

void BrowserBackend::PollEvents(InputState& input, BackendEvents& events) {
  SdlBackend::PollEvents(input, events);
  if (pim_take_back_presses() > 0) input.keysDown.set(static_cast<int>(Key::Escape));
}

void BrowserBackend::RunFrames(const std::function<bool()>& frame) {
  LoopFrame() = frame;
  // 0: the browser's animation frames; true: main's stack stays as it is while the loop runs.
  emscripten_set_main_loop(RunLoopFrame, 0, true);
}

void BrowserBackend::OnPresented() {
  if (m_ToldFirstFrame) return;
  m_ToldFirstFrame = true;
  pim_tell_first_frame();
}

std::unique_ptr<WindowBackend> WindowBackend::Open(const WindowOptions& options) {
  return std::make_unique<BrowserBackend>(options);
}

}  // namespace pim
