// The frame loop.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/flow/frame_demand.h"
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
  // Destroy hooks run while the systems and the current slot are still in place, so they can reach
  // both.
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
  // A second request in the same frame replaces the first.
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
  const double now = m_Backend.Now();
  const double gap = std::max(0.0, now - m_LastNow);
  m_LastNow = now;
  InputState& input = Input::State();
  // Time the loop slept because nothing was due counts in full, so that waits and delays end on time; what
  // is left is the frame itself, or a stall, which counts only so long. The rest stops a hair short of what
  // was due, so that it falls due in the frame proper, with a frame's time to start from.
  constexpr double kShortOfDue = 5e-4;
  const double rested = std::clamp(m_Backend.TakeRestedTime(), 0.0, std::min(gap, std::max(0.0, m_Due - kShortOfDue)));
  if (rested > 0) PassRest(rested, input);
  const float dt = static_cast<float>(std::min(gap - rested, static_cast<double>(m_Options.maxFrameTime)));
  m_Clock += dt;
  Time::BeginFrame(m_Clock, dt);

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
  const bool presented = m_Backend.Render(scene);
  m_Presented += presented;
  ++m_Steps;
  m_Coroutines.Resume(CoroutineScheduler::Phase::EndOfFrame);
  scene.FlushDestroys();
  m_InFrame = false;

  const bool sceneChange = !m_PendingScene.empty();
  if (sceneChange) {
    std::string name;
    name.swap(m_PendingScene);
    DoLoadScene(name);
  }
  if (Application::QuitRequested()) m_Quit = true;
  m_Due = sceneChange ? 0 : SecondsUntilDue(presented, input);
  m_Backend.SetNextFrameDue(m_Due);
}

// The frames slept through, as one: whatever counts time (a delay, an animation waiting to go on) counts it
// there, before the frame that wakes starts anything, which then begins from its own frame's time. Nothing
// moved in it, by what the frame before said, so nothing is drawn and no fixed step runs.
void Engine::PassRest(double seconds, InputState& input) {
  m_Clock += seconds;
  Time::BeginFrame(m_Clock, static_cast<float>(seconds));
  input.BeginFrame();
  m_Scene->RunUpdate();
  m_Coroutines.Resume(CoroutineScheduler::Phase::Frame);
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].system->Advance(static_cast<float>(seconds));
  m_Coroutines.Resume(CoroutineScheduler::Phase::EndOfFrame);
  m_Scene->FlushDestroys();
}

double Engine::SecondsUntilDue(bool presented, const InputState& input) {
  double due = FrameDemand::Take();
  const bool inputNow = input.held || input.pressed || input.released || input.secondaryHeld ||
                        input.secondaryPressed || input.secondaryReleased || input.keysDown.any();
  if (presented || inputNow || m_Quit || m_Scene->StartsWaiting() || !MainThreadDispatcher::Main().Empty()) return 0;
  due = std::min(due, m_Coroutines.SecondsUntilDue());
  for (const SystemSlot& slot : m_Systems) due = std::min(due, slot.system->SecondsUntilDue());
  return due;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  // The last Step may have satisfied pred, and with maxFrames 0 this is the sole check.
  return pred();
}

}  // namespace pim
