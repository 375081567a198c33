// The program around the engine: picks the backend from the command line, loads the start scene, runs frames.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_audio.h"
#include "app/input_script.h"
#include "app/startup_bakes.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/window_backend.h"
#include "platform/io/player_store.h"
#include "platform/io/task_runner.h"
#include "platform/services/local_notifications.h"
#include "services/service_set.h"

namespace pim {

class App {
 public:
  explicit App(CommandLine options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Builders registered here reach every engine the app makes; the game's scenes are registered already.
  void RegisterScene(const std::string& name, Engine::SceneBuilder build);
  void SetDefaultScene(std::string name) { m_DefaultScene = std::move(name); }
  // The scene the options ask for.
  std::string StartScene() const;

  // A run in three steps, so that a browser can call the frames itself. Start opens the backend and loads the
  // start scene (false when it can't; Finish then says why in its status). Frame runs one frame and says
  // whether another follows. Finish ends the run and gives the exit status: 0 done, 1 a failure the log explains.
  bool Start();
  bool Frame();
  int Finish();
  // Start, frames paced by the backend until the run ends, Finish.
  int Run();

  const CommandLine& options() const { return m_Options; }
  // While the run is on: the engine, and the scripted backend of a headless run.
  Engine* engine() { return m_Engine.get(); }
  HeadlessBackend* headless() { return m_Headless.get(); }
  int framesRun() const { return m_Frames; }
  // The state report of what the run shows now (see state_report.h); "{}" before Start.
  std::string StateJson() const;
  // The outside services of this run, for the scene layouts to wire in (none before Start).
  ServiceSet* services() { return m_Services.get(); }
  // Where this run's reminders are kept: beside the settings, or in memory like them (none before Start).
  LocalNotifications* notifications() { return m_Notifications.get(); }

 private:
  void ChooseLanguage();
  void SeedRandom();
  void ClaimSettings();
  // The slow parts of opening that need no screen: the artwork, the font and the player's store, each on
  // a thread of its own. Once, as soon as other threads may start.
  void StartAside();
  // Waits for the store, then sets up what lives beside it.
  void FinishSettings();
  void OpenServices();
  bool LoadStartScene();
  void ReportFirstFrame();
  bool ReadInput();
  bool WriteState() const;
  // Frames the run lasts; 0 means until it is closed.
  int FrameLimit() const;

  CommandLine m_Options;
  std::map<std::string, Engine::SceneBuilder> m_Scenes;
  std::string m_DefaultScene = "Game";
  std::optional<PlayerStore> m_Player;
  bool m_AnotherGameRuns = false;
  std::unique_ptr<ServiceSet> m_Services;
  std::unique_ptr<RecordedNotifications> m_Notifications;

  std::unique_ptr<HeadlessBackend> m_Headless;
  std::unique_ptr<WindowBackend> m_Window;
  Backend* m_Backend = nullptr;
  std::unique_ptr<Engine> m_Engine;
  std::unique_ptr<SoftwareFrameRenderer> m_Shot;
  std::optional<InputScript> m_Input;
  int m_Frames = 0;
  int m_FailStatus = 0;

  StartupBakes m_Bakes;
  bool m_AsideStarted = false;
  TaskRunner m_StoreOpening;  // after m_Player: it goes first, waiting for the store being opened
  GameAudio m_Audio;
};

}  // namespace pim
