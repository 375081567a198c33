// The program around the engine: picks the backend from the command line, loads the start scene, runs.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "platform/core/engine.h"
#include "scene/command_line.h"

namespace pim {

class App {
 public:
  explicit App(CommandLine options);

  // Builders registered here reach every engine the app makes; the defaults are registered already.
  void RegisterScene(const std::string& name, Engine::SceneBuilder build);
  void SetDefaultScene(std::string name) { m_DefaultScene = std::move(name); }
  void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }
  // The scene the options ask for.
  std::string StartScene() const;

  // Exit status: 0 done, 1 a failure the log explains.
  int Run();

  const CommandLine& options() const { return m_Options; }

 private:
  bool Prepare(Engine& engine);
  void ReportFirstFrame();
  int RunHeadless();
  int RunWindow();

  CommandLine m_Options;
  std::map<std::string, Engine::SceneBuilder> m_Scenes;
  std::string m_DefaultScene = "Showcase";
  int m_TargetFrameRate = 60;
  std::chrono::steady_clock::time_point m_Created = std::chrono::steady_clock::now();
};

}  // namespace pim
