// The frame loop.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/flow/time.h"
#include "platform/io/application.h"
#include "platform/io/main_thread_dispatcher.h"
#include "platform/base/log.h"

namespace pim {

Engine::Engine(Backend& backend, EngineOptions options)
    : m_Backend(backend), m_Options(options), m_Scene(std::make_unique<Scene>()), m_Previous(Slot().current) {
  Slot().current = this;
  Time::Reset();
  Time::SetFixedDeltaTime(options.fixedStep);
  m_ScreenWidth = backend.ScreenWidth();
  m_ScreenHeight = backend.ScreenHeight();
  Screen::Set(m_ScreenWidth, m_ScreenHeight);
  m_LastNow = backend.Now();
}

Engine::~Engine() {
  m_Scene->DestroyAll(true);
  m_Scene.reset();
  m_Systems.clear();
  if (Slot().current == this) Slot().current = m_Previous;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder build) { m_Builders[name] = std::move(build); }

bool Engine::LoadScene(const std::string& name) {
  if (!m_Builders.count(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  if (m_InFrame) {
    m_PendingScene = name;
  } else {
    DoLoadScene(name);
  }
  return true;
}

void Engine::DoLoadScene(const std::string& name) {
  m_Scene->DestroyAll(false);
  m_Scene->SetName(name);
  m_Scene->BeginBuild();
  m_Builders[name](*m_Scene);
  m_Scene->EndBuild();
}

void Engine::Step() {
  m_InFrame = true;
  double now = m_Backend.Now();
  float dt = static_cast<float>(std::clamp(now - m_LastNow, 0.0, static_cast<double>(m_Options.maxFrameTime)));
  m_LastNow = now;
  m_Clock += dt;
  Time::BeginFrame(m_Clock, dt);

  InputState& input = Input::State();
  input.BeginFrame();
  BackendEvents events;
  m_Backend.PollEvents(input, events);
  const int width = m_Backend.ScreenWidth(), height = m_Backend.ScreenHeight();
  const bool resized = width != m_ScreenWidth || height != m_ScreenHeight;
  m_ScreenWidth = width;
  m_ScreenHeight = height;
  Screen::Set(width, height);
  if (events.quit) m_Quit = true;
  MainThreadDispatcher::Main().Drain();

  Scene& scene = *m_Scene;
  scene.RunStarts();
  // Before anything reads the pointer: this frame's input is already in the new size's pixels.
  if (resized) scene.BroadcastScreenResize(width, height);
  if (events.focusChanged) scene.BroadcastFocus(events.focused);

  m_FixedAccumulator += dt;
  int steps = 0;
  while (m_FixedAccumulator >= m_Options.fixedStep && steps < m_Options.maxFixedStepsPerFrame) {
    m_FixedAccumulator -= m_Options.fixedStep;
    ++steps;
    Time::CountFixedStep();
    Time::SetInFixedStep(true);
    scene.RunFixedUpdate();
    Time::SetInFixedStep(false);
    m_Coroutines.Resume(CoroutineScheduler::Phase::FixedStep);
  }
  if (steps == m_Options.maxFixedStepsPerFrame) m_FixedAccumulator = std::min(m_FixedAccumulator, 0.0 + m_Options.fixedStep);

  scene.RunUpdate();
  m_Coroutines.Resume(CoroutineScheduler::Phase::Frame);
  // By index: a system may make another while it advances.
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].system->Advance(dt);
  m_Backend.Render(scene);
  m_Coroutines.Resume(CoroutineScheduler::Phase::EndOfFrame);
  scene.FlushDestroys();
  m_InFrame = false;

  if (!m_PendingScene.empty()) {
    std::string name;
    name.swap(m_PendingScene);
    DoLoadScene(name);
  }
  if (Application::QuitRequested()) m_Quit = true;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

}  // namespace pim
