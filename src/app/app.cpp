// Running the game headless, for a screenshot, or in a window.
#include "app/app.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/io/application.h"
#include "platform/io/culture.h"
#include "platform/io/data_paths.h"
#include "platform/io/log.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/process_clock.h"
#include "platform/io/sqlite_settings_store.h"
#include "scene/gallery_scene.h"
#include "scene/showcase_scene.h"

namespace pim {

App::App(CommandLine options) : m_Options(std::move(options)) {
  // The artwork and the font only need the screen's size: they are drawn while the rest starts.
  const bool headless = m_Options.RunsHeadless();
  m_Bakes.Start(m_Options.width > 0 ? m_Options.width : headless ? 1080 : SdlBackendOptions{}.width,
                m_Options.height > 0 ? m_Options.height : headless ? 1920 : SdlBackendOptions{}.height);
  RegisterScene("Showcase", BuildShowcaseScene);
  RegisterScene("Gallery", BuildGalleryScene);
  Culture::SetCurrent(m_Options.culture);
  Application::SetTargetFrameRate(60);
  OpenSettings();
  OpenServices();
}

App::~App() {
  m_Services.reset();
  Settings::SetStore(nullptr);
}

// A headless run is a test, a bot or a screenshot: it keeps its hands off the player's data unless told
// where to keep its own.
void App::OpenSettings() {
  if (m_Options.RunsHeadless() && m_Options.dataDir.empty()) {
    m_Settings = std::make_unique<MemorySettingsStore>();
  } else {
    const std::string dir = m_Options.dataDir.empty() ? DataPaths::DefaultDataDir() : m_Options.dataDir;
    m_Settings = SqliteSettingsStore::Open(dir);
    if (!m_Settings) {
      Log::Error("Settings store unavailable in " + dir + "; progress is kept for this run only");
      m_Settings = std::make_unique<MemorySettingsStore>();
    }
  }
  Settings::SetStore(m_Settings.get());
}

// Like the settings, a headless run keeps its analytics queue in memory unless given a data folder.
void App::OpenServices() {
  ServiceOptions services;
  if (m_Options.remoteConfigUrl) services.deployment.remoteConfigUrl = *m_Options.remoteConfigUrl;
  if (m_Options.analyticsUrl) services.deployment.analyticsUrl = *m_Options.analyticsUrl;
  services.ads = m_Options.testAds ? AdsMode::Test : AdsMode::None;
  if (!m_Options.RunsHeadless() || !m_Options.dataDir.empty())
    services.dataDir = m_Options.dataDir.empty() ? DataPaths::DefaultDataDir() : m_Options.dataDir;
  m_Services = std::make_unique<ServiceSet>(std::move(services));
}

void App::RegisterScene(const std::string& name, Engine::SceneBuilder build) { m_Scenes[name] = std::move(build); }

std::string App::StartScene() const {
  if (m_Options.editor) return "Editor";
  if (m_Options.gallery) return "Gallery";
  return m_DefaultScene;
}

bool App::Prepare(Engine& engine) {
  m_Bakes.Install(engine.backend().ScreenWidth(), engine.backend().ScreenHeight());
  for (const auto& [name, build] : m_Scenes) engine.RegisterScene(name, build);
  return engine.LoadScene(StartScene());
}

// Start-up time is a target of its own, so every run says what it was, counted from the moment the
// process started (loading the program's libraries included).
void App::ReportFirstFrame() {
  const auto ms = static_cast<long long>(ProcessClock::SinceStart() * 1000.0);
  Log::Info("First frame presented after " + std::to_string(ms) + " ms");
}

int App::RunHeadless() {
  const int w = m_Options.width > 0 ? m_Options.width : 1080;
  const int h = m_Options.height > 0 ? m_Options.height : 1920;
  HeadlessBackend backend(w, h);
  Engine engine(backend);
  if (!Prepare(engine)) return 1;
  const int frames = m_Options.HeadlessFrames();
  if (m_Options.screenshot.empty()) {
    engine.Step();
    ReportFirstFrame();
    engine.RunUntil([&] { return engine.quitRequested(); }, frames - 1);
    return 0;
  }
  SoftwareFrameRenderer frame(w, h);
  if (!frame.ok()) return 1;
  // Only the last frame is drawn: the picture is what the render phase of that frame saw.
  if (frames == 1) frame.AttachTo(backend);
  engine.Step();
  ReportFirstFrame();
  if (frames > 1) {
    engine.RunFrames(frames - 2);
    frame.AttachTo(backend);
    engine.Step();
  }
  return frame.WritePng(m_Options.screenshot) ? 0 : 1;
}

int App::RunWindow() {
  SdlBackendOptions window;
  if (m_Options.width > 0) {
    window.width = m_Options.width;
    window.height = m_Options.height;
  }
  SdlBackend backend(window);
  if (!backend.ok()) return 1;
  Engine engine(backend);
  if (!Prepare(engine)) return 1;
  for (int frame = 0; !engine.quitRequested(); ++frame) {
    if (m_Options.frames > 0 && frame >= m_Options.frames) break;
    engine.Step();
    if (frame == 0) {
      ReportFirstFrame();
      // Nothing of the sound may hold up the first frame: the device opens aside, once it is shown.
      m_Audio.Open();
    }
    backend.WaitForNextFrame(Application::targetFrameRate());
  }
  return 0;
}

int App::Run() { return m_Options.RunsHeadless() ? RunHeadless() : RunWindow(); }

}  // namespace pim
