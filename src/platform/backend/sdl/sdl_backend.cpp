// Window, events and presentation through SDL.
#include "platform/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/io/application.h"
#include "platform/io/main_thread_dispatcher.h"

namespace pim {
namespace {

// Runs the game in an SDL window: turns SDL's event queue into one pointer, a secondary button and
// key presses, draws frames that changed, and paces the loop. RunFrames alternates the frame
// callback with WaitForNextFrame; within a frame, PollEvents stamps m_FrameStart, from which the
// waiting code later measures the due time. m_Shown links events to drawing, because events that
// spoil the screen make it forget its picture and so force the next draw. Mouse and finger share
// the single pointer, and whichever went down first keeps it until it is let go.
Key MapKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

// Tries the flag sets in order of preference and keeps the first that works; the last one gives up
// vsync rather than have no renderer. A null window gives null.
SDL_Renderer* MakeRenderer(SDL_Window* window, bool vsync, bool& accelerated) {
  if (!window) return nullptr;
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | sync, SDL_RENDERER_SOFTWARE | sync, SDL_RENDERER_SOFTWARE};
  for (Uint32 flags : attempts) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      // Read back from the renderer made, so the flag tells what SDL delivered and not what was
      // asked for.
      accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
      Log::Info(std::string("Renderer ") + info.name + (accelerated ? " (accelerated)" : " (software)") +
                ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
      return r;
    }
  }
  Log::Error(std::string("No renderer could be created: ") + SDL_GetError());
  return nullptr;
}

// Hints must be set before the subsystem starts.
Uint32 VideoWithHints() {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key reaches us as SDLK_AC_BACK
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  return SDL_INIT_VIDEO;
}

}  // namespace

SdlBackend::SdlBackend(SdlBackendOptions options) : m_Video(VideoWithHints()) {
  // Taken before the early returns below, so Now counts from construction even when video, window
  // or renderer fails.
  m_Start = SDL_GetPerformanceCounter();
  if (!m_Video.ok()) {
    Log::Error(std::string("Video couldn't start: ") + SDL_GetError());
    return;
  }
  if (options.displayStarted) options.displayStarted();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  m_Window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags));
  if (!m_Window) {
    Log::Error(std::string("Window couldn't be created: ") + SDL_GetError());
    return;
  }
  m_Renderer.reset(MakeRenderer(m_Window.get(), options.vsync, m_Accelerated));
  if (!m_Renderer) return;
  // The window's renderer is the run's only one, and holds every texture in memory of its own.
  m_Drawer.emplace(m_Renderer.get(), SdlDrawListRenderer::StoreCopies::LetGo);
  UpdateDrawableSize();
  UpdateVisibility();
  // Work handed over from another thread (an answer from the network, a sound made) wakes a resting loop.
  MainThreadDispatcher::Main().SetWaker([] {
    // PollEvents has no case for this event; its whole effect is to end a wait in Rest.
    // SDL_PushEvent may be called from another thread.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  });
}

// The renderer goes before its window, and both before the video subsystem.
SdlBackend::~SdlBackend() {
  // Removed first, so that work handed over from now on pushes no SDL event while the window is
  // taken down.
  MainThreadDispatcher::Main().SetWaker({});
  // The drawer's textures belong to the renderer and have to be destroyed while it still exists.
  m_Drawer.reset();
  m_Renderer.reset();
  m_Window.reset();
}

double SdlBackend::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter() - m_Start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::UpdateDrawableSize() {
  int w = 0, h = 0;
  // A failed query or an empty size keeps the last good size, so the drawable size never drops
  // below the initial 1 by 1.
  if (m_Renderer && SDL_GetRendererOutputSize(m_Renderer.get(), &w, &h) == 0 && w > 0 && h > 0) {
    m_DrawableWidth = w;
    m_DrawableHeight = h;
  }
}

Vec2 SdlBackend::FromWindow(int x, int y) const {
  int ww = 1, wh = 1;
  if (m_Window) SDL_GetWindowSize(m_Window.get(), &ww, &wh);
  // Window units can be coarser than pixels on high-density screens. With a 540x960 window and a
  // 1080x1920 drawable both scales are 2, so the event at (10, 20) becomes (21, 1879): the half
  // picks the middle of the unit, and y is turned over to count from the bottom.
  float sx = static_cast<float>(m_DrawableWidth) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(m_DrawableHeight) / static_cast<float>(std::max(1, wh));
  return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(m_DrawableHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

void SdlBackend::PointerDown(Vec2 p, InputState& input) {
  input.pointer = p;
  input.pressed = true;
  input.held = true;
}

void SdlBackend::PointerUp(Vec2 p, InputState& input) {
  input.pointer = p;
  input.released = true;
  input.held = false;
}

void SdlBackend::HandleKey(const SDL_KeyboardEvent& key, InputState& input) {
  // Holding a key makes SDL repeat the key-down; dropping repeats gives one press per stroke and
  // keeps a held F11 from flipping fullscreen back and forth.
  if (key.repeat) return;
  const SDL_Keycode code = key.keysym.sym;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  if (code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
    ToggleFullscreen();
    return;
  }
  Key k = MapKey(code);
  if (k != Key::None) input.keysDown.set(static_cast<int>(k));
}

void SdlBackend::UpdateVisibility() {
  const bool hidden = m_Window && (SDL_GetWindowFlags(m_Window.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  // Only the change from hidden to shown forgets the picture; otherwise an unchanged frame would
  // count as already on screen and not be drawn.
  if (m_Hidden && !hidden) m_Shown.Forget();
  m_Hidden = hidden;
}

void SdlBackend::PollEvents(InputState& input, BackendEvents& events) {
  m_FrameStart = SDL_GetPerformanceCounter();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: events.quit = true; break;
      // The screen lost what it showed: the next frame is drawn whatever it holds.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: m_Shown.Forget(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.quit = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) m_Shown.Forget();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          events.focusChanged = true;
          events.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        events.focusChanged = true;
        events.focused = e.type == SDL_APP_DIDENTERFOREGROUND;
        break;
      // Touches also arrive as synthetic mouse events; each kind ignores the other's copies.
      case SDL_MOUSEBUTTONDOWN:
        // The secondary button keeps no owner flag of its own; input.secondaryHeld plays that
        // part, here and at the release.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
          input.pointer = FromWindow(e.button.x, e.button.y);
          input.secondaryPressed = input.secondaryHeld = true;
        }
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_FingerDown) {
          m_MouseDown = true;
          PointerDown(FromWindow(e.button.x, e.button.y), input);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // Without a press still held there is nothing to end, so a button-up that arrives after
        // focus loss has already released it is dropped.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT && input.secondaryHeld) {
          input.pointer = FromWindow(e.button.x, e.button.y);
          input.secondaryReleased = true;
          input.secondaryHeld = false;
        }
        // m_MouseDown is set only by a press that was accepted, so the release of a click ignored
        // during a touch does not end that touch.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && m_MouseDown) {
          m_MouseDown = false;
          PointerUp(FromWindow(e.button.x, e.button.y), input);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !m_FingerDown) input.pointer = FromWindow(e.motion.x, e.motion.y);
        break;
      case SDL_FINGERDOWN:
        // Further fingers are ignored while one is down, and so is a touch during a mouse drag.
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !m_FingerDown && !m_MouseDown) {
          m_FingerDown = true;
          m_Finger = e.tfinger.fingerId;
          // Finger positions are fractions of the window from its top left. On a 1080x1920
          // drawable, (0.25, 0.25) becomes (270, 1440) from the bottom left.
          PointerDown({e.tfinger.x * m_DrawableWidth, (1 - e.tfinger.y) * m_DrawableHeight}, input);
        }
        break;
      case SDL_FINGERMOTION:
        if (m_FingerDown && e.tfinger.fingerId == m_Finger) {
          input.pointer = {e.tfinger.x * m_DrawableWidth, (1 - e.tfinger.y) * m_DrawableHeight};
        }
        break;
      case SDL_FINGERUP:
        if (m_FingerDown && e.tfinger.fingerId == m_Finger) {
          m_FingerDown = false;
          PointerUp({e.tfinger.x * m_DrawableWidth, (1 - e.tfinger.y) * m_DrawableHeight}, input);
        }
        break;
      case SDL_KEYDOWN: HandleKey(e.key, input); break;
      default: break;
    }
  }
  UpdateVisibility();
  // A drag must not stay stuck down while another window has the pointer.
  if (events.focusChanged && !events.focused && input.held) {
    // Both owners are cleared along with the release, so the real button-up or finger-up that may
    // come later does not release a second time.
    m_MouseDown = m_FingerDown = false;
    PointerUp(input.pointer, input);
  }
  if (events.focusChanged && !events.focused && input.secondaryHeld) {
    input.secondaryHeld = false;
    input.secondaryReleased = true;
  }
}

bool SdlBackend::Render(Scene& /*scene*/) {
  if (!m_Renderer || m_Hidden) return false;
  UpdateDrawableSize();
  m_Frame.BuildFrame(m_DrawableWidth, m_DrawableHeight);
  // An unchanged picture returns before the present, so m_Presents and OnPresented follow only
  // frames handed to the screen.
  if (!m_Shown.Differs(m_Frame.drawList(), m_Frame.background(), m_DrawableWidth, m_DrawableHeight)) return false;
  m_Drawer->Draw(m_Frame.drawList(), m_Frame.background());
  SDL_RenderPresent(m_Renderer.get());
  ++m_Presents;
  OnPresented();
  return true;
}

void SdlBackend::RunFrames(const std::function<bool()>& frame) {
  while (frame()) WaitForNextFrame(Application::targetFrameRate());
}

void SdlBackend::ToggleFullscreen() {
  if (!m_Window) return;
  const bool full = (SDL_GetWindowFlags(m_Window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(m_Window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The size is read at once, so input converted later in the same poll already uses the new
  // scale.
  UpdateDrawableSize();
}

double SdlBackend::TakeRestedTime() {
  const double rested = m_Rested;
  m_Rested = 0;
  return rested;
}

// Sleeps in two parts: first a plain delay that events cannot cut short, up to the end of the
// frame's time, then a wait that any event ends. Both parts count as rested.
void SdlBackend::Rest(double seconds, double frameSeconds) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  // Any event ends the rest, but the next frame still keeps the frame rate: a mouse moving over the window
  // would otherwise run the game at the rate its events come.
  const double sinceFrame = static_cast<double>(start - m_FrameStart) / static_cast<double>(freq);
  // At 60 frames a second with 5 ms already used, about 11.7 ms remain and the delay is 12 ms. The
  // hold is never longer than the rest itself, and is skipped when the frame has overrun.
  const double hold = std::min(seconds, frameSeconds - sinceFrame);
  if (hold > 0) SDL_Delay(static_cast<Uint32>(std::ceil(hold * 1000.0)));
  if (std::isinf(seconds)) {
    // Passing null leaves the event in the queue, so the next PollEvents still sees it. Infinity
    // is handled apart because it has no millisecond count to convert.
    SDL_WaitEvent(nullptr);
  } else {
    // Rounded up: waking a hair early would only cost a frame that finds nothing due yet.
    const double held = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    const double ms = std::ceil((seconds - held) * 1000.0);
    // The cap keeps a very long rest within the range of int before the cast.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, 1e9)));
  }
  const double slept = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
  // A hidden window sleeps past what was due; that part is a pause, not a wait the game asked for.
  m_Rested += std::min(slept, m_Due);
  // Pacing starts over from the frame that follows.
  m_FrameDeadline = 0;
}

// Chooses between three waits: without end while hidden, a rest until the due time, or ordinary
// pacing against m_FrameDeadline.
void SdlBackend::WaitForNextFrame(int targetFrameRate) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  const double frameSeconds = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0;
  // The due time counts from the start of the frame that asked for it.
  const double due = m_Due - static_cast<double>(now - m_FrameStart) / static_cast<double>(freq);
  // Tested before the due time, so a hidden window is woken by events alone.
  if (m_Hidden) return Rest(std::numeric_limits<double>::infinity(), frameSeconds);
  // With 0.5 s due, 4 ms used and a 60 Hz target, 0.496 s is more than one frame, so it rests. A
  // due time within the next frame falls through to pacing. Without a target rate frameSeconds is
  // 0, and any due time still ahead leads to a rest.
  if (m_Due > 0 && due > frameSeconds) return Rest(due, frameSeconds);
  // No target means no pacing, and leaving here also keeps the division below from dividing by
  // zero.
  if (targetFrameRate <= 0) return;
  const Uint64 period = freq / static_cast<Uint64>(targetFrameRate);
  // After a stall start over rather than rushing frames to catch up.
  if (m_FrameDeadline == 0 || now > m_FrameDeadline + period) {
    // The first paced frame, or the first after a rest, sets a deadline one period ahead and goes
    // on without sleeping.
    m_FrameDeadline = now + period;
    return;
  }
  // Rounds down to whole milliseconds: with 10,000,000 ticks a second, 155,000 ticks left give 15
  // ms and not 15.5.
  if (now < m_FrameDeadline) SDL_Delay(static_cast<Uint32>((m_FrameDeadline - now) * 1000 / freq));
  // Moves on from the old deadline and not from now, so the rounding of one sleep is made up in
  // the next instead of adding up.
  m_FrameDeadline += period;
}

}  // namespace pim
