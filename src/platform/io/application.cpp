// Application services on the desktop; links open through xdg-open started directly with an argv array.
#include "platform/io/application.h"

#include <atomic>

#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/io/main_thread_dispatcher.h"
#include "platform/io/task_runner.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
// Connects the game with its host: the platform it was built for, opening links, the quit flag,
// the frame rate, a state report and start-up marks. The settings sit in one AppState per engine
// context, so a setter and its reader must run under the same context. OpenURL checks a link
// first, then passes it to the installed launcher or, without one, to the desktop opener. That
// opener only starts a process; a detached task waits for its exit and sends a failure back
// through the main thread's dispatcher.
#define PIM_SPAWN_OPENER 1
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The body is JavaScript, where step arrives as an address in wasm memory and must be decoded into
// a string.
EM_JS(void, pim_mark_start_step, (const char* step), { performance.mark("pimlaro:" + UTF8ToString(step)); });
#endif

namespace pim {
namespace {

struct AppState {
  // Only the two plain values are atomic; the launcher and the report maker have no guard, so they
  // must not be replaced while another thread uses them.
  std::atomic<bool> quit{false};
  std::atomic<int> frameRate{-1};
  Application::UrlLauncher launcher;
  Application::StateReportMaker reportMaker;
};

AppState& State() { return EngineContext::Current().Get<AppState>(); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool DesktopLauncher(const std::string& url) {
#if PIM_SPAWN_OPENER
  char program[] = "xdg-open";
  // posix_spawnp wants writable char pointers, hence the local copies of the program name and the
  // link.
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  // Zero only means that the process was started; whether the link opened shows later in its exit
  // status.
  if (rc != 0) return false;
  // Reaps the opener without blocking the frame; a failure is reported on the main thread.
  TaskRunner::RunDetached([pid, url] {
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code has a meaning only after a normal exit, so that is tested first; an opener
    // ended by a signal counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      MainThreadDispatcher::Main().Post([url] { Log::Error("Could not open URL " + url + ": xdg-open failed"); });
    }
  });
  return true;
#else
  (void)url;
  return false;
#endif
}

}  // namespace

// Decided at compile time. The iOS test must come before the general Apple one, and whatever
// matches no test counts as Linux.
Platform Application::platform() {
#if defined(__EMSCRIPTEN__)
  return Platform::Web;
#elif defined(__ANDROID__)
  return Platform::Android;
#elif defined(__APPLE__) && defined(PIM_IOS)
  return Platform::IOS;
#elif defined(__APPLE__)
  return Platform::MacOS;
#elif defined(_WIN32)
  return Platform::Windows;
#else
  return Platform::Linux;
#endif
}

std::string_view Application::identifier() { return "com.pimlaro.game"; }

bool Application::IsOpenableURL(std::string_view url) {
  if (url.size() > 2048) return false;
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
    // control bytes; the cast lets UTF-8 text through.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;  // no spaces or control bytes: one link, one argument
  }
  for (std::string_view scheme : {"https://", "http://", "market://"}) {
    if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size() && url[scheme.size()] != '/';
  }
  // "mailto:" has 7 characters, so at least one more must follow.
  return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool Application::OpenURL(std::string_view url) {
  std::string text(url);
  if (!IsOpenableURL(url)) {
    for (char& c : text) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';  // keeps the log to one line
    }
    Log::Error("Refused to open URL " + text);
    return false;
  }
  const UrlLauncher& launcher = State().launcher;
  bool started = launcher ? launcher(text) : DesktopLauncher(text);
  if (started) {
    Log::Info("Opened URL " + text);
  } else {
    Log::Error("Could not open URL " + text);
  }
  return started;
}

void Application::SetUrlLauncher(UrlLauncher launcher) { State().launcher = std::move(launcher); }

void Application::Quit() { State().quit = true; }
bool Application::QuitRequested() { return State().quit; }
void Application::ClearQuitRequest() { State().quit = false; }

void Application::SetTargetFrameRate(int fps) { State().frameRate = fps; }
int Application::targetFrameRate() { return State().frameRate; }

void Application::SetStateReportMaker(StateReportMaker maker) { State().reportMaker = std::move(maker); }
std::string Application::StateReport() { return State().reportMaker ? State().reportMaker() : "{}"; }

void Application::MarkStartStep(const char* step) {
#if defined(__EMSCRIPTEN__)
  pim_mark_start_step(step);
#else
  (void)step;
#endif
}

}  // namespace pim
