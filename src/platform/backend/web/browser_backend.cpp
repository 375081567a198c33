// The page side of the browser backend: the main loop, back presses, audio resume and the first frame.
#include "platform/backend/web/browser_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/backend/web/hidden_page_audio.h"
#include "platform/backend/web/page_fetched_files.h"
#include "platform/base/log.h"
#include "platform/io/application.h"
#include "platform/io/main_thread_dispatcher.h"

// The page's window.pimlaro.state() reads this; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pimlaro_state() {
  static std::string report;
  report = pim::Application::StateReport();
  return report.c_str();
}

namespace pim {
namespace {

// Installed once: guard entries in the history that the back button or gesture pops instead of leaving the
// game, and the audio context resumed on a gesture (touchstart does not count as one, so touchend, pointerup
// and keys do the work). Browsers skip an entry a page makes without a touch of its own, so each of the
// first touches pushes one guard, up to kGuards. After a back the page goes forward again to the top guard
// at once, which makes no new entry; backs that come faster than that step (a few milliseconds) pop the
// guards below, so up to kGuards of them in a row are still the game's, and only the game's Leave leaves.
// Each entry's depth says where a traversal landed, however the browser ordered it with the steps forward;
// a traversal past several entries at once is one press. (A page reloaded on an older guard takes that entry as its
// own first one: the entries behind it belong to a document that is gone.)
EM_JS(void, pim_install_page_hooks, (), {
  var page = Module["pimlaroPage"] = Module["pimlaroPage"] || {};
  page.backPresses = 0;
  var kGuards = 3;
  var mark = 0;  // this document's, on each of its guards
  var top = 0;   // guards pushed
  var at = 0;    // the entry the page stands on: 0 its first, 1 to top a guard
  var leaving = false;
  function depthOf(state) {
    return state && mark !== 0 && state.pimlaro === mark ? state.depth : 0;
  }
  function gesture() {
    var audio = Module["pimlaroAudio"] && Module["pimlaroAudio"].context;
    if (audio && audio.state === "suspended") audio.resume();
    if (leaving || at !== top || top >= kGuards) return;
    if (mark === 0) mark = Date.now() + Math.random();
    top++;
    at = top;
    history.pushState({pimlaro: mark, depth: top}, "");
  }
  ["touchend", "pointerup", "mouseup", "keydown"].forEach(function(kind) {
    document.addEventListener(kind, gesture, true);
  });
  window.addEventListener("popstate", function(event) {
    if (leaving || top === 0) return;
    var depth = depthOf(event.state);
    if (depth < at) page.backPresses++;
    at = depth;
    // Relative, and read when the browser gets to it: one that overshoots the top does nothing.
    if (at < top) history.go(top - at);
  });
  // Past our own entries too.
  page.leave = function() {
    leaving = true;
    history.go(-(at + 1));
  };
});

// The page's side of resting: what wakes the game, and the timer for its next due time. Any touch, key or
// change of the page (its size, its visibility, its focus) wakes it; so does work handed over.
EM_JS(void, pim_install_rest_hooks, (), {
  var page = Module["pimlaroPage"];
  page.resting = false;
  page.wake = function() {
    if (!page.resting) return;
    page.resting = false;
    clearTimeout(page.restTimer);
    Module["_pimlaro_wake"](performance.now() - page.restStart);
  };
  ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove", "touchend", "mousedown",
   "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "orientationchange", "focus", "blur", "popstate"]
      .forEach(function(kind) { window.addEventListener(kind, page.wake, true); });
  document.addEventListener("visibilitychange", page.wake, true);
});

EM_JS(void, pim_rest, (double ms), {
  var page = Module["pimlaroPage"];
  page.resting = true;
  page.restStart = performance.now();
  page.rests = (page.rests || 0) + 1;
  if (ms >= 0 && ms < 1e9) page.restTimer = setTimeout(page.wake, Math.ceil(ms));
});

EM_JS(void, pim_wake_page, (), {
  var page = Module["pimlaroPage"];
  if (page && page.wake) page.wake();
});

// One press a frame: backs that came faster than the game's frames (a slow phone, a busy page) reach it one
// after the other, as they would have a frame apart, instead of as one.
EM_JS(int, pim_take_back_press, (), {
  var page = Module["pimlaroPage"];
  if (!page || !(page.backPresses > 0)) return 0;
  page.backPresses--;
  return 1;
});

EM_JS(int, pim_back_presses_waiting, (), {
  var page = Module["pimlaroPage"];
  return page && page.backPresses > 0 ? 1 : 0;
});

EM_JS(void, pim_tell_first_frame, (), {
  if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// Frames drawn and presented, for the page's figures: a still picture is not drawn again.
EM_JS(void, pim_count_present, (), {
  var page = Module["pimlaroPage"];
  if (page) page.presents = (page.presents || 0) + 1;
});

// The cost of each frame, for the page's own figures: the engine's part and the drawing part, in ms.
EM_JS(void, pim_record_frame, (double engineMs, double renderMs), {
  var page = Module["pimlaroPage"];
  if (!page) return;
  var frames = page.frames = page.frames || [];
  page.frameCount = (page.frameCount || 0) + 1;
  if (frames.length >= 600) frames.shift();
  frames.push({n: page.frameCount, engine: engineMs, render: renderMs});
});

// Links open in a new tab; the game's page stays where it is. (With noopener the browser tells nothing
// back, not even a blocked popup.)
EM_JS(int, pim_open_url, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (e) {
    return 0;
  }
});

// The game asked to end (its exit popup): the page says goodbye and steps back to where the player came from.
EM_JS(void, pim_leave_page, (), {
  if (Module["onGameEnded"]) Module["onGameEnded"]();
  var page = Module["pimlaroPage"];
  if (page && page.leave) page.leave();
});

WindowOptions ForThePage(WindowOptions options) {
  options.fullscreen = false;
  options.hidden = false;
  // The animation frames pace the loop; asking SDL for vsync before the loop exists only draws a warning.
  options.vsync = false;
  return options;
}

struct Loop {
  std::function<bool()> frame;
  BrowserBackend* backend = nullptr;
  double renderMs = 0;  // of the frame running now
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void RunLoopFrame() {
  Loop& loop = TheLoop();
  loop.renderMs = 0;
  const double start = emscripten_get_now();
  const bool more = loop.frame();
  pim_record_frame(emscripten_get_now() - start - loop.renderMs, loop.renderMs);
  if (more) {
    if (loop.backend) loop.backend->RestIfIdle();
    return;
  }
  emscripten_cancel_main_loop();
  Log::Info("The game has ended");
  pim_leave_page();
}

void WakeTheLoop(double sleptMs) {
  if (BrowserBackend* backend = TheLoop().backend) backend->Wake(sleptMs);
}

}  // namespace

BrowserBackend::BrowserBackend(const WindowOptions& options) : SdlBackend(ForThePage(options)) {
  pim_install_page_hooks();
  pim_install_rest_hooks();
  SuspendAudioWhileHidden();
  FetchPackagedFilesFromThePage();
  Application::SetUrlLauncher([](const std::string& url) { return pim_open_url(url.c_str()) != 0; });
  // A fetch's answer comes on the page's own thread and wakes the game at once.
  MainThreadDispatcher::Main().SetWaker([] { pim_wake_page(); });
}

void BrowserBackend::RestIfIdle() {
  constexpr double kFrameSeconds = 1.0 / 60;
  const double due = nextFrameDue();
  // A back still waiting for its frame is never left until something else wakes the game.
  if (m_Resting || pim_back_presses_waiting() || (!hidden() && due <= kFrameSeconds)) return;
  m_Resting = true;
  emscripten_pause_main_loop();
  pim_rest(hidden() ? -1 : due * 1000);
}

void BrowserBackend::Wake(double sleptMs) {
  if (!m_Resting) return;
  m_Resting = false;
  m_Rested += std::min(sleptMs / 1000, nextFrameDue());
  emscripten_resume_main_loop();
}

double BrowserBackend::TakeRestedTime() {
  const double rested = m_Rested;
  m_Rested = 0;
  return rested;
}

void BrowserBackend::PollEvents(InputState& input, BackendEvents& events) {
  SdlBackend::PollEvents(input, events);
  // SDL reads the page unloading as a quit; the browser ends the page itself, and a reload must not turn
  // into the game's own ending, which steps back in the history.
  events.quit = false;
  if (pim_take_back_press()) input.keysDown.set(static_cast<int>(Key::Escape));
}

bool BrowserBackend::Render(Scene& scene) {
  const double start = emscripten_get_now();
  const bool presented = SdlBackend::Render(scene);
  TheLoop().renderMs += emscripten_get_now() - start;
  return presented;
}

void BrowserBackend::RunFrames(const std::function<bool()>& frame) {
  TheLoop().frame = frame;
  TheLoop().backend = this;
  // 0: the browser's animation frames; true: main's stack stays as it is while the loop runs.
  emscripten_set_main_loop(RunLoopFrame, 0, true);
}

void BrowserBackend::OnPresented() {
  pim_count_present();
  if (m_ToldFirstFrame) return;
  m_ToldFirstFrame = true;
  pim_tell_first_frame();
}

std::unique_ptr<WindowBackend> WindowBackend::Open(const WindowOptions& options) {
  return std::make_unique<BrowserBackend>(options);
}

}  // namespace pim

// The page calls this when something wakes a resting game.
extern "C" EMSCRIPTEN_KEEPALIVE void pimlaro_wake(double sleptMs) { pim::WakeTheLoop(sleptMs); }
