// A small animation state machine: named states playing clips, triggers, transitions and timed events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/animation_clip.h"

namespace pim {

class GameObject;

// The shareable part: many popups built from one template use one controller.
struct AnimatorController {
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state only waits
    float speed = 1;
  };
  struct Transition {
    std::string from;     // empty: from any state
    std::string to;
    std::string trigger;  // empty: no trigger needed
    bool hasExitTime = false;
    float exitTime = 1;   // normalised time of the source state
  };

  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;

  AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  // On a trigger, at an exit time, or both when both are given (exitTime < 0 means none).
  AnimatorController& AddTransition(std::string from, std::string to, std::string trigger, float exitTime = -1);
  AnimatorController& AddAnyStateTransition(std::string to, std::string trigger);
  const State* Find(std::string_view name) const;
};

class Animator : public Component {
 public:
  struct StateInfo {
    std::string_view name;
    float normalizedTime = 0;
    bool IsName(std::string_view n) const { return name == n; }
  };

  float speed = 1;

  // Enters the controller's default state at once when the animator is active.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return m_Controller.get(); }

  // Runs after ordinary components, so a trigger set in an Update takes effect in the same frame.
  int ExecutionOrder() const override { return 1000; }
  void OnEnable() override;
  void Update() override;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Jumps to a state at once, at a normalised time.
  void Play(std::string_view state, float normalizedTime = 0);

  std::string_view GetCurrentStateName() const;
  // Grows past 1 once a clip has played through; a looping clip's whole part counts its loops.
  float GetCurrentNormalizedTime() const;
  StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  // Timed events of clips call these by name; an unknown name is logged once per name.
  void RegisterEvent(const std::string& function, std::function<void()> callback);

 private:
  struct Binding {
    Weak<GameObject> object;
  };
  void Enter(const AnimatorController::State* state, float normalizedTime);
  bool TryTransitions();
  void FireEvents(float from, float to);
  // Seconds until the pose, an event or a transition would change anything (infinity: only a trigger can).
  float SecondsUntilChange() const;
  void Sample();
  void Fire(const std::string& function);

  std::shared_ptr<const AnimatorController> m_Controller;
  const AnimatorController::State* m_State = nullptr;
  float m_Time = 0;  // seconds in the state, unwrapped
  bool m_JustEntered = false;  // the next step also fires events sitting exactly at the entry time
  std::vector<std::string> m_Triggers;
  std::vector<Binding> m_Bindings;
  std::map<std::string, std::function<void()>, std::less<>> m_Events;
  std::vector<std::string> m_Unknown;
};

}  // namespace pim
