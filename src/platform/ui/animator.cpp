// State machine stepping: advance, fire events crossed, take a transition, then sample the clip.
#include "platform/ui/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pim {

// Steps one current state through a shared controller and poses the object and its children from
// that state's clip. States are entered through Enter, which binds the clip's tracks to objects,
// samples the first pose and asks for a frame; Update then advances the time, fires events,
// samples and tries the transitions. After each step SecondsUntilChange tells FrameDemand how long
// nothing will move, so a change made from outside, such as a trigger, must ask for a frame
// itself. m_State points into the controller's states vector, so states must not be added while an
// animator is using it.
AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  if (defaultState.empty()) defaultState = name;
  states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to, std::string trigger, float exitTime) {
  // Zero is a real exit time, met at once; a negative one turns the condition off.
  transitions.push_back({std::move(from), std::move(to), std::move(trigger), exitTime >= 0, exitTime});
  return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string to, std::string trigger) {
  return AddTransition("", std::move(to), std::move(trigger));
}

const AnimatorController::State* AnimatorController::Find(std::string_view name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_Controller = std::move(controller);
  // The old pointer leads into the former controller, which may be gone by now. An inactive
  // animator stays without a state until OnEnable.
  m_State = nullptr;
  if (isActiveAndEnabled()) OnEnable();
}

void Animator::OnEnable() {
  // Enabling starts afresh: triggers left from before are dropped and the default state begins at
  // time 0.
  m_Triggers.clear();
  Enter(m_Controller ? m_Controller->Find(m_Controller->defaultState) : nullptr, 0);
}

void Animator::SetTrigger(std::string_view name) {
  // A trigger is either set or not, so setting it twice still allows one transition. It stays set
  // until a transition uses it, ResetTrigger removes it or OnEnable clears it.
  if (!IsTriggerSet(name)) m_Triggers.emplace_back(name);
  FrameDemand::NextFrame();
}

void Animator::ResetTrigger(std::string_view name) {
  m_Triggers.erase(std::remove(m_Triggers.begin(), m_Triggers.end(), name), m_Triggers.end());
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(m_Triggers.begin(), m_Triggers.end(), name) != m_Triggers.end();
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const auto* s = m_Controller ? m_Controller->Find(state) : nullptr;
  if (!s) {
    Log::Error("Animator on '" + gameObject().name() + "' has no state '" + std::string(state) + "'");
    return;
  }
  Enter(s, normalizedTime);
}

std::string_view Animator::GetCurrentStateName() const { return m_State ? std::string_view(m_State->name) : std::string_view(); }

float Animator::GetCurrentNormalizedTime() const {
  if (!m_State) return 0;
  float len = m_State->clip ? m_State->clip->Length() : 0;
  // A state without a clip, or with one of no length, counts as played through, so an exit time of
  // 1 is met at once. Otherwise 3 seconds into a 2-second clip gives 1.5.
  return len > 0 ? m_Time / len : 1;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  return {GetCurrentStateName(), GetCurrentNormalizedTime()};
}

void Animator::RegisterEvent(const std::string& function, std::function<void()> callback) {
  m_Events[function] = std::move(callback);
}

void Animator::Enter(const AnimatorController::State* state, float normalizedTime) {
  m_State = state;
  float len = state && state->clip ? state->clip->Length() : 0;
  m_Time = normalizedTime * len;
  m_Bindings.clear();
  if (state && state->clip) {
    for (const AnimationTrack& t : state->clip->tracks) {
      Transform* tr = t.path.empty() ? &transform() : transform().Find(t.path);
      // One binding goes in per track, even when the path finds nothing, because Sample pairs
      // tracks and bindings by index. Paths are resolved here and not again, so a child added
      // later is not animated until the state is next entered.
      m_Bindings.push_back({Weak<GameObject>(tr ? &tr->gameObject() : nullptr)});
    }
  }
  m_JustEntered = true;
  Sample();
  FrameDemand::NextFrame();
}

bool Animator::TryTransitions() {
  if (!m_Controller) return false;
  float nt = GetCurrentNormalizedTime();
  // Transitions from any state are checked first, then those of the current state, in the order added.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : m_Controller->transitions) {
      bool fromAny = t.from.empty();
      if ((pass == 0) != fromAny) continue;
      if (!fromAny && (!m_State || t.from != m_State->name)) continue;
      if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
      if (t.hasExitTime && nt < t.exitTime) continue;
      // With neither a trigger nor an exit time a transition would fire on each step, so it is
      // never taken.
      if (t.trigger.empty() && !t.hasExitTime) continue;
      const auto* to = m_Controller->Find(t.to);
      if (!to) continue;
      // The trigger is used up when its transition is taken; one still waiting for its exit time
      // leaves it set for a later step.
      if (!t.trigger.empty()) ResetTrigger(t.trigger);
      Enter(to, 0);
      return true;
    }
  }
  return false;
}

void Animator::FireEvents(float from, float to) {
  if (!m_State || !m_State->clip || m_State->clip->events.empty()) return;
  const AnimationClip& clip = *m_State->clip;
  float len = clip.Length();
  if (!clip.loop || len <= 0) {
    for (const AnimationEvent& e : clip.events)
      if (e.time > from && e.time <= to) Fire(e.function);
    return;
  }
  // Every loop crossed fires its events again; a long stall fires at most a few loops.
  float cycle = std::floor(from / len);
  for (int guard = 0; guard < 4 && cycle * len <= to; ++guard, cycle += 1) {
    for (const AnimationEvent& e : clip.events) {
      float t = cycle * len + e.time;
      if (t > from && t <= to) Fire(e.function);
    }
  }
}

void Animator::Fire(const std::string& function) {
  auto it = m_Events.find(function);
  if (it != m_Events.end()) {
    // A name registered with an empty callback is known but does nothing, which keeps it out of
    // the log.
    if (it->second) it->second();
    return;
  }
  if (std::find(m_Unknown.begin(), m_Unknown.end(), function) == m_Unknown.end()) {
    m_Unknown.push_back(function);
    Log::Error("Animation event '" + function + "' has no receiver on '" + gameObject().name() + "'");
  }
}

void Animator::Update() {
  if (!m_State) return;
  float dt = Time::deltaTime() * speed * m_State->speed;
  // FireEvents leaves out its lower bound, so the first step starts a hair earlier to let an event
  // at the entry time through.
  float before = m_JustEntered ? std::nextafter(m_Time, -1e30f) : m_Time;
  // Cleared before events fire, so that a state entered by an event's callback keeps its own flag
  // for the next step.
  m_JustEntered = false;
  m_Time += dt;
  const AnimatorController::State* was = m_State;
  FireEvents(before, m_Time);
  // The state being left shows its last pose before the next one takes over; an event may have switched already.
  if (m_State == was) {
    Sample();
    if (TryTransitions()) Sample();
  }
  FrameDemand::In(SecondsUntilChange());
}

float Animator::SecondsUntilChange() const {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  if (!m_State) return kNever;
  // The entry events have not fired yet, so another step is needed even if the pose stands still.
  if (m_JustEntered) return 0;
  const float rate = speed * m_State->speed;
  const AnimationClip* clip = m_State->clip.get();
  const float len = clip ? clip->Length() : 0;
  if (rate > 0 && clip && len > 0 && (clip->loop || m_Time < len)) return 0;  // the clip is playing
  if (!m_Controller) return kNever;
  // What is left is a transition: one whose trigger is set, or one waiting for its exit time.
  float soonest = kNever;
  const float normalised = GetCurrentNormalizedTime();
  for (const auto& t : m_Controller->transitions) {
    if (!t.from.empty() && t.from != m_State->name) continue;
    // These tests match those in TryTransitions; a condition changed in one must change in the
    // other, or the animator may sleep past a transition.
    if (t.trigger.empty() ? !t.hasExitTime : !IsTriggerSet(t.trigger)) continue;
    if (!t.hasExitTime || normalised >= t.exitTime) return 0;
    // Reached for an exit time beyond the end of a clip that has stopped: length 1, exit time 2,
    // time 1.2 and rate 2 leave (2 - 1.2) / 2 = 0.4 seconds.
    if (rate > 0 && len > 0) soonest = std::min(soonest, (t.exitTime * len - m_Time) / rate);
  }
  return soonest;
}

void Animator::Sample() {
  if (!m_State || !m_State->clip) return;
  const AnimationClip& clip = *m_State->clip;
  float len = clip.Length();
  float t = m_Time;
  // A looping clip wraps, so 2.5 seconds into a 1-second clip samples at 0.5; any other holds its
  // last pose.
  if (len > 0) t = clip.loop ? std::fmod(m_Time, len) : std::min(m_Time, len);
  for (std::size_t i = 0; i < clip.tracks.size() && i < m_Bindings.size(); ++i) {
    GameObject* o = m_Bindings[i].object.Get();
    if (!o) continue;
    const AnimationTrack& track = clip.tracks[i];
    float v = track.curve.Evaluate(t);
    Transform& tr = o->transform();
    switch (track.property) {
      case AnimProperty::Scale: tr.SetLocalScale({v, v, tr.localScale().z}); break;
      case AnimProperty::ScaleX: tr.SetLocalScale({v, tr.localScale().y, tr.localScale().z}); break;
      case AnimProperty::ScaleY: tr.SetLocalScale({tr.localScale().x, v, tr.localScale().z}); break;
      case AnimProperty::Rotation: {
        Vec3 e = tr.localEulerAngles();
        tr.SetLocalEulerAngles({e.x, e.y, v});
        break;
      }
      case AnimProperty::PositionX:
      case AnimProperty::PositionY: {
        bool x = track.property == AnimProperty::PositionX;
        // Objects laid out by a RectTransform are moved through its anchored position, others
        // through their local position.
        if (auto* rt = o->GetComponent<RectTransform>()) {
          (x ? rt->anchoredPosition.x : rt->anchoredPosition.y) = v;
        } else {
          Vec3 p = tr.localPosition();
          tr.SetLocalPosition(x ? Vec3{v, p.y, p.z} : Vec3{p.x, v, p.z});
        }
        break;
      }
      case AnimProperty::Alpha:
        // A CanvasGroup takes precedence over a Graphic; with neither, the track has no effect.
        if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha = v;
        else if (auto* gr = o->GetComponent<Graphic>()) gr->color.a = v;
        break;
    }
  }
}

}  // namespace pim
