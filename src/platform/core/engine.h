// The frame loop: owns the scene, the sequences and the tweens, and steps them in a fixed order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/frame_system.h"
#include "platform/core/scene.h"
#include "platform/flow/coroutine_scheduler.h"

namespace pim {

struct EngineOptions {
  float fixedStep = 0.02f;
  int maxFixedStepsPerFrame = 5;   // after a stall the loop catches up this far and drops the rest
  float maxFrameTime = 0.25f;      // a longer frame counts as this long, so a stall never snowballs
};

class Engine {
 public:
  explicit Engine(Backend& backend, EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this context that was made last and is still running.
  static Engine* Current() { return Slot().current; }

  Scene& scene() { return *m_Scene; }
  Backend& backend() { return m_Backend; }
  CoroutineScheduler& coroutines() { return m_Coroutines; }

  // The engine's system of type T, made on first use. Systems advance in the order they were made and are
  // dropped after the scene, so objects destroyed with it can still reach them.
  template <class T>
  T& System() {
    static const char key = 0;
    for (const SystemSlot& slot : m_Systems) {
      if (slot.key == &key) return static_cast<T&>(*slot.system);
    }
    m_Systems.push_back({&key, std::make_unique<T>()});
    return static_cast<T&>(*m_Systems.back().system);
  }

  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(const std::string& name, SceneBuilder build);
  // Outside a frame the scene loads at once; inside one, at the end of the frame.
  bool LoadScene(const std::string& name);
  const std::string& activeSceneName() const { return m_Scene->name(); }

  // One frame: clock, input, start hooks, the screen's new size if it changed, fixed steps, Update,
  // sequences, tweens, render, end-of-frame sequences, destroys, scene change.
  void Step();
  void RunFrames(int frames);
  // Steps until pred holds (checked before each frame); false if maxFrames ran out first.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 100000);
  bool quitRequested() const { return m_Quit; }
  void RequestQuit() { m_Quit = true; }
  bool InFrame() const { return m_InFrame; }
  // What the frame that ran last left to do: seconds of the frame clock until the next frame is wanted
  // (0: at once; infinity: nothing until input comes). The backend hears it after every frame.
  double secondsUntilDue() const { return m_Due; }
  // Frames the backend drew and presented, of framesRun() run: the rest showed nothing new.
  long long framesPresented() const { return m_Presented; }
  long long framesRun() const { return m_Steps; }

 private:
  void DoLoadScene(const std::string& name);
  void PassRest(double seconds, InputState& input);
  // After a frame: the soonest anything is wanted, from the scene, the sequences, the systems and what
  // components asked for; a frame that showed something new or heard input wants the next one too.
  double SecondsUntilDue(bool presented, const InputState& input);

  struct SystemSlot {
    const void* key;
    std::unique_ptr<FrameSystem> system;
  };

  Backend& m_Backend;
  EngineOptions m_Options;
  CoroutineScheduler m_Coroutines;
  std::vector<SystemSlot> m_Systems;
  std::unique_ptr<Scene> m_Scene;
  std::map<std::string, SceneBuilder> m_Builders;
  std::string m_PendingScene;
  int m_ScreenWidth = 0, m_ScreenHeight = 0;  // the size the scene last heard of
  double m_LastNow = 0;
  double m_Clock = 0;
  double m_FixedAccumulator = 0;
  double m_Due = 0;
  long long m_Presented = 0, m_Steps = 0;
  bool m_InFrame = false;
  bool m_Quit = false;
  Engine* m_Previous = nullptr;

  struct CurrentSlot {
    Engine* current = nullptr;
  };
  static CurrentSlot& Slot() { return EngineContext::Current().Get<CurrentSlot>(); }
};

}  // namespace pim
