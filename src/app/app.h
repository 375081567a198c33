// The program around the engine: picks the backend from the command line, loads the start scene, runs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_audio.h"
#include "app/startup_bakes.h"
#include "platform/core/engine.h"
#include "platform/io/settings_store.h"
#include "services/service_set.h"

namespace pim {

class App {
 public:
  explicit App(CommandLine options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Builders registered here reach every engine the app makes; the defaults are registered already.
  void RegisterScene(const std::string& name, Engine::SceneBuilder build);
  void SetDefaultScene(std::string name) { m_DefaultScene = std::move(name); }
  // The scene the options ask for.
  std::string StartScene() const;

  // Exit status: 0 done, 1 a failure the log explains.
  int Run();

  const CommandLine& options() const { return m_Options; }
  // The outside services of this run, for the scene layouts to wire in.
  ServiceSet* services() { return m_Services.get(); }

 private:
  bool Prepare(Engine& engine);
  void OpenSettings();
  void OpenServices();
  void ReportFirstFrame();
  int RunHeadless();
  int RunWindow();

  CommandLine m_Options;
  std::map<std::string, Engine::SceneBuilder> m_Scenes;
  std::string m_DefaultScene = "Showcase";
  std::unique_ptr<SettingsStore> m_Settings;
  std::unique_ptr<ServiceSet> m_Services;
  StartupBakes m_Bakes;
  GameAudio m_Audio;
};

}  // namespace pim
