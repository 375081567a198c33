// Running the game headless, for a screenshot, or in a window, one frame at a time.
#include "app/app.h"

#include <algorithm>
#include <filesystem>

#include "app/state_report.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/flow/time.h"
#include "platform/io/application.h"
#include "platform/io/culture.h"
#include "platform/io/data_paths.h"
#include "platform/io/process_clock.h"
#include "platform/text/texts.h"
#include "progress/language_choice.h"
#include "scene/gallery_scene.h"
#include "scene/game_scene.h"
#include "scene/showcase_scene.h"

namespace pim {

App::App(CommandLine options) : m_Options(std::move(options)) {
  ChooseLanguage();
  Application::SetTargetFrameRate(60);
  SeedRandom();
  ClaimSettings();
  if (kToolsBuilt) {
    RegisterScene("Showcase", BuildShowcaseScene);
    RegisterScene("Gallery", BuildGalleryScene);
  }
  RegisterScene("Game", [this](Scene& scene) {
    GameOptions game;
    game.level = m_Options.level;
    game.dev = m_Options.dev;
    game.services = m_Services.get();
    game.notifications = m_Notifications.get();
    BuildGameScene(scene, game);
  });
  // No screen to wait for: the work aside starts at once.
  if (m_Options.RunsHeadless()) StartAside();
}

App::~App() {
  Application::SetStateReportMaker(nullptr);
  // The scene goes while the store is still in place: its objects may write as they leave.
  m_Engine.reset();
  m_Services.reset();
  Settings::SetStore(nullptr);
}

// --culture names the form of stored dates and the language; a name that is only a language the game speaks
// (tr-TR) leaves the dates to the environment, as an unknown culture always has. The player's stored pick of
// a language is read once the store is open (FinishSettings); until then the device's is baked aside.
void App::ChooseLanguage() {
  const std::string& culture = m_Options.culture;
  const bool datesNamed = culture.empty() || Culture::Find(culture);
  if (datesNamed || !Language::Matching(culture)) Culture::SetCurrent(culture);
  else Culture::SetCurrent("");
  Texts::Use(LanguageChoice::OfDevice(culture));
}

// A player's launches should not repeat one another (the mystery box's prize, the cheer, the bursts); a
// headless run is a test or a bot and plays the same every time. The seed is logged so a window run can
// be replayed with --seed.
void App::SeedRandom() {
  std::uint64_t seed = Rng::kDefaultSeed;
  if (m_Options.seed) seed = *m_Options.seed;
  else if (!m_Options.RunsHeadless()) seed = Random::SystemSeed();
  Random::InitState(seed);
  if (!m_Options.RunsHeadless()) Log::Info("Random seed " + std::to_string(seed));
}

// A headless run is a test, a bot or a screenshot: it keeps its hands off the player's data unless told
// where to keep its own. The folder is claimed at once, so that a second game stops before its window opens.
void App::ClaimSettings() {
  if (m_Options.RunsHeadless() && m_Options.dataDir.empty()) {
    m_Player = PlayerStore::InMemory();
  } else {
    const std::string dir = m_Options.dataDir.empty() ? DataPaths::DefaultDataDir() : m_Options.dataDir;
    m_Player = PlayerStore::Claim(dir, m_Options.RunsHeadless());
  }
  // Read now: from here on the store may be opening on another thread until FinishSettings.
  m_AnotherGameRuns = m_Player->kind() == PlayerStore::Kind::AlreadyRunning;
}

// The artwork and the font need only the screen's size, the store only its folder. Without threads (the
// browser) the work runs there and then: it waits for the window, so as to bake once, at the size it has.
void App::StartAside() {
  if (m_AsideStarted) return;
  const bool headless = m_Options.RunsHeadless();
  if (!m_Backend && !headless && TaskRunner::DefaultMode() == TaskRunner::Mode::Inline) return;
  m_AsideStarted = true;
  if (m_Backend) {
    m_Bakes.Start(m_Backend->ScreenWidth(), m_Backend->ScreenHeight());
  } else {
    m_Bakes.Start(m_Options.width > 0 ? m_Options.width : headless ? 1080 : WindowOptions{}.width,
                  m_Options.height > 0 ? m_Options.height : headless ? 1920 : WindowOptions{}.height);
  }
  m_StoreOpening.Run([this] { m_Player->OpenClaimed(); });
}

void App::FinishSettings() {
  m_StoreOpening.Wait();
  Settings::SetStore(&m_Player->store());
  // A language named on the command line is this run's; else the player's pick, when they made one.
  const bool named = !m_Options.culture.empty() && Language::Matching(m_Options.culture);
  if (const Language* picked = named ? nullptr : LanguageChoice::Stored(); picked && !(*picked == Texts::Current()))
    Texts::Use(*picked);
  // The reminders live beside the store, in the folder only while this game holds it (a browser's store has
  // no folder: they stay in memory there).
  const std::string folder = m_Options.dataDir.empty() ? DataPaths::DefaultDataDir() : m_Options.dataDir;
  std::error_code missing;
  const bool inFolder = m_Player->kind() == PlayerStore::Kind::Folder && std::filesystem::is_directory(folder, missing);
  m_Notifications = std::make_unique<RecordedNotifications>(inFolder ? folder + "/" + RecordedNotifications::kFileName : "");
  OpenServices();
}

// Like the settings, the analytics queue lives in the data folder only while this game holds the folder.
void App::OpenServices() {
  ServiceOptions services;
  if (m_Options.remoteConfigUrl) services.deployment.remoteConfigUrl = *m_Options.remoteConfigUrl;
  if (m_Options.analyticsUrl) services.deployment.analyticsUrl = *m_Options.analyticsUrl;
  services.ads = m_Options.testAds ? AdsMode::Test : AdsMode::None;
  if (m_Player->kind() == PlayerStore::Kind::Folder)
    services.dataDir = m_Options.dataDir.empty() ? DataPaths::DefaultDataDir() : m_Options.dataDir;
  m_Services = std::make_unique<ServiceSet>(std::move(services));
}

void App::RegisterScene(const std::string& name, Engine::SceneBuilder build) { m_Scenes[name] = std::move(build); }

std::string App::StartScene() const {
  if (m_Options.editor) return "Editor";
  if (m_Options.gallery) return "Gallery";
  return m_DefaultScene;
}

int App::FrameLimit() const {
  if (kToolsBuilt && m_Input) return m_Input->RunFrames();
  if (m_Options.RunsHeadless()) return m_Options.HeadlessFrames();
  return m_Options.frames;
}

bool App::ReadInput() {
  constexpr std::size_t kMaxInputBytes = 4u << 20;
  const std::string& path = m_Options.input;
  ResourceText file = Files::Read(path, kMaxInputBytes);
  if (file.status != ResourceStatus::Ok) {
    Log::Error("Input file " + path + (file.status == ResourceStatus::TooLarge ? " is too large" : " can't be read"));
    return false;
  }
  InputScript::Limits limits;
  limits.width = m_Headless->ScreenWidth();
  limits.height = m_Headless->ScreenHeight();
  limits.frameSeconds = m_Headless->step();
  limits.frames = m_Options.frames;
  std::string error;
  m_Input = InputScript::Parse(file.text, limits, error);
  if (!m_Input) Log::Error("Input file " + path + ", " + error);
  return m_Input.has_value();
}

bool App::LoadStartScene() {
  m_Bakes.Install(m_Backend->ScreenWidth(), m_Backend->ScreenHeight());
  for (const auto& [name, build] : m_Scenes) m_Engine->RegisterScene(name, build);
  const bool ok = m_Engine->LoadScene(StartScene());
  Application::MarkStartStep("scene built");
  return ok;
}

bool App::Start() {
  // Another game holds the data folder: it said so when the folder was claimed.
  if (m_AnotherGameRuns) return !(m_FailStatus = 1);
  if (m_Options.RunsHeadless()) {
    const int w = m_Options.width > 0 ? m_Options.width : 1080;
    const int h = m_Options.height > 0 ? m_Options.height : 1920;
    m_Headless = std::make_unique<HeadlessBackend>(w, h);
    m_Backend = m_Headless.get();
    if (!m_Options.input.empty() && !ReadInput()) {
      m_FailStatus = 2;
      return false;
    }
    if (!m_Options.screenshot.empty()) {
      m_Shot = std::make_unique<SoftwareFrameRenderer>(w, h);
      if (!m_Shot->ok()) return !(m_FailStatus = 1);
    }
  } else {
    WindowOptions window;
    if (m_Options.width > 0) {
      window.width = m_Options.width;
      window.height = m_Options.height;
    }
    window.displayStarted = [this] { StartAside(); };
    m_Window = WindowBackend::Open(window);
    Application::MarkStartStep("window open");
    if (!m_Window->ok()) return !(m_FailStatus = 1);
    m_Backend = m_Window.get();
  }
  StartAside();
  FinishSettings();
  Application::MarkStartStep("store and services open");
  m_Engine = std::make_unique<Engine>(*m_Backend);
  if (!LoadStartScene()) return !(m_FailStatus = 1);
  // Whoever drives the game from outside (the browser's page) may ask what is on screen.
  Application::SetStateReportMaker([this] { return StateJson(); });
  return true;
}

// Start-up time is a target of its own, so every run says what it was, counted from the moment the
// process started (loading the program's libraries included).
void App::ReportFirstFrame() {
  const auto ms = static_cast<long long>(ProcessClock::SinceStart() * 1000.0);
  Log::Info("First frame presented after " + std::to_string(ms) + " ms");
}

bool App::Frame() {
  if (!m_Engine || m_FailStatus != 0) return false;
  const int limit = FrameLimit();
  if (m_Engine->quitRequested() || (limit > 0 && m_Frames >= limit)) return false;
  if (kToolsBuilt && m_Input) m_Input->Deliver(m_Frames, *m_Headless);
  // Only the last frame of a screenshot run is drawn: the picture is what the render phase of that frame saw,
  // at the size the screen has then.
  if (kToolsBuilt && m_Shot && m_Frames == limit - 1) {
    if (m_Shot->width() != m_Headless->ScreenWidth() || m_Shot->height() != m_Headless->ScreenHeight()) {
      m_Shot = std::make_unique<SoftwareFrameRenderer>(m_Headless->ScreenWidth(), m_Headless->ScreenHeight());
      if (!m_Shot->ok()) {
        m_FailStatus = 1;
        return false;
      }
    }
    m_Shot->AttachTo(*m_Headless);
  }
  m_Engine->Step();
  const double now = Time::timeAsDouble();
  m_Player->Poll(now);
  // A window may sleep until the engine's next due time or the store's next try, whichever comes first; a
  // run of so many frames runs each of them, so it ends when it would have without resting.
  if (m_Window) {
    const double storeDue = std::max(0.0, m_Player->NextPoll(now) - now);
    m_Window->SetNextFrameDue(limit > 0 ? 0 : std::min(m_Engine->secondsUntilDue(), storeDue));
  }
  if (m_Frames == 0) {
    ReportFirstFrame();
    // Nothing of the sound may hold up the first frame: the device opens aside, once it is shown.
    if (m_Window) m_Audio.Open();
  }
  ++m_Frames;
  return !m_Engine->quitRequested() && (limit == 0 || m_Frames < limit);
}

int App::Finish() {
  // What sitting still cost: most frames of a quiet run draw nothing.
  if (m_Window && m_Engine) {
    Log::Info("Presented " + std::to_string(m_Engine->framesPresented()) + " of " +
              std::to_string(m_Engine->framesRun()) + " frames");
  }
  int status = m_FailStatus;
  if (status == 0) {
    bool ok = !kToolsBuilt || !m_Shot || m_Shot->WritePng(m_Options.screenshot);
    if (!m_Options.stateFile.empty()) ok = WriteState() && ok;
    status = ok ? 0 : 1;
  }
  Log::Flush();
  return status;
}

std::string App::StateJson() const {
  if (!m_Engine) return "{}";
  return DescribeState(m_Engine->scene(), m_Backend->ScreenWidth(), m_Backend->ScreenHeight());
}

bool App::WriteState() const {
  std::string why;
  if (Files::WriteAtomically(m_Options.stateFile, StateJson() + "\n", why)) return true;
  Log::Error("State report couldn't be written to '" + m_Options.stateFile + "': " + why);
  return false;
}

int App::Run() {
  if (Start()) {
    // A window paces its own frames; the browser's never hands back, and the page ends the run.
    if (m_Window) {
      m_Window->RunFrames([this] { return Frame(); });
    } else {
      while (Frame()) m_Backend->WaitForNextFrame(Application::targetFrameRate());
    }
  }
  return Finish();
}

}  // namespace pim
