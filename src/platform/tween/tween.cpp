// Advancing, finishing and recycling tweens.
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/flow/frame_demand.h"

namespace pim {

// Takes Tween slots from a free list, steps the active ones in the order they were made, and
// writes each eased value to the target's transform or to a setter. Factory calls go through Make;
// Update then captures the start value once the delay has run out, Apply writes, and Finish ends
// the tween and may call its completion. An ended tween is first marked dead and stays in m_Active
// until Compact, so the indexes used by Update and Kill hold while callbacks start or end tweens.
TweenManager* TweenManager::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->System<TweenManager>() : nullptr;
}

Tween& TweenManager::Make(Tween::Kind kind, GameObject* target, float duration, Vec3 to) {
  Tween* t;
  if (!m_Free.empty()) {
    t = m_Free.back();
    m_Free.pop_back();
  } else {
    m_Storage.push_back(std::make_unique<Tween>());
    t = m_Storage.back().get();
  }
  // A reused slot gets a new id, so a handle to its former tween no longer matches. Ids start at
  // 1, which leaves a default TweenHandle, with id 0, matching nothing.
  t->m_Id = m_NextId++;
  t->m_Kind = kind;
  t->m_Target = target;
  // Kept beside the weak pointer to tell a tween made without a target from one whose target has
  // gone: m_Target is empty in both, but the id is null in the first.
  t->m_TargetId = target ? target->Id() : ObjectId{};
  t->m_From = {};
  t->m_To = to;
  t->m_FromSet = false;
  t->m_Duration = duration;
  t->m_Delay = 0;
  t->m_Elapsed = 0;
  t->m_Loops = 1;
  t->m_LoopsDone = 0;
  t->m_LoopType = LoopType::Restart;
  t->m_Ease = Ease::OutQuad;
  t->m_Started = false;
  t->m_Dead = false;
  t->m_SetFloat.Reset();
  t->m_SetVector.Reset();
  t->m_OnUpdate.Reset();
  t->m_OnComplete.Reset();
  m_Active.push_back(t);
  return *t;
}

Tween& TweenManager::Move(GameObject* target, Vec3 to, float duration) {
  return Make(Tween::Kind::Position, target, duration, to);
}

Tween& TweenManager::MoveLocal(GameObject* target, Vec3 to, float duration) {
  return Make(Tween::Kind::LocalPosition, target, duration, to);
}

Tween& TweenManager::Scale(GameObject* target, Vec3 to, float duration) {
  return Make(Tween::Kind::Scale, target, duration, to);
}

Tween& TweenManager::Rotate(GameObject* target, Vec3 eulerTo, float duration) {
  return Make(Tween::Kind::Rotation, target, duration, eulerTo);
}

Tween& TweenManager::Value(GameObject* target, float from, float to, float duration,
                           InplaceFunction<void(float)> setter) {
  // A single number travels in x through the vector path: from 2 to 10 at an eased value of 0.25
  // gives {4, 0, 0}, and the setter receives 4.
  Tween& t = Make(Tween::Kind::Value, target, duration, {to, 0, 0});
  t.m_From = {from, 0, 0};
  t.m_FromSet = true;
  t.m_SetFloat = std::move(setter);
  return t;
}

Tween& TweenManager::Vector(GameObject* target, Vec3 from, Vec3 to, float duration,
                            InplaceFunction<void(Vec3)> setter) {
  Tween& t = Make(Tween::Kind::Vector, target, duration, to);
  t.m_From = from;
  t.m_FromSet = true;
  t.m_SetVector = std::move(setter);
  return t;
}

Tween& TweenManager::Delay(GameObject* target, float seconds, InplaceFunction<void()> then) {
  Tween& t = Make(Tween::Kind::Delay, target, seconds);
  t.m_FromSet = true;
  t.m_Ease = Ease::Linear;
  // The action sits in the completion slot, so calling OnComplete on the returned tween replaces
  // it.
  t.m_OnComplete = std::move(then);
  return t;
}

void TweenManager::Capture(Tween& t) {
  if (t.m_FromSet) return;
  GameObject* g = t.m_Target.Get();
  if (!g) return;
  Transform& tr = g->transform();
  switch (t.m_Kind) {
    case Tween::Kind::Position: t.m_From = tr.position(); break;
    case Tween::Kind::LocalPosition: t.m_From = tr.localPosition(); break;
    case Tween::Kind::Scale: t.m_From = tr.localScale(); break;
    case Tween::Kind::Rotation: t.m_From = tr.localEulerAngles(); break;
    default: break;
  }
  t.m_FromSet = true;
}

void TweenManager::Apply(Tween& t, float eased) {
  Vec3 v = Lerp(t.m_From, t.m_To, eased);
  GameObject* g = t.m_Target.Get();
  switch (t.m_Kind) {
    case Tween::Kind::Position: if (g) g->transform().SetPosition(v); break;
    case Tween::Kind::LocalPosition: if (g) g->transform().SetLocalPosition(v); break;
    case Tween::Kind::Scale: if (g) g->transform().SetLocalScale(v); break;
    // Angles are blended one by one, not along the shortest turn: from 350 to 10 degrees passes
    // through 180.
    case Tween::Kind::Rotation: if (g) g->transform().SetLocalEulerAngles(v); break;
    case Tween::Kind::Value: if (t.m_SetFloat) t.m_SetFloat(v.x); break;
    case Tween::Kind::Vector: if (t.m_SetVector) t.m_SetVector(v); break;
    case Tween::Kind::Delay: break;
  }
  if (t.m_OnUpdate) t.m_OnUpdate();
}

void TweenManager::Finish(Tween& t, bool callComplete) {
  // Marked dead before the callback runs, so a Kill made from inside it skips this tween.
  t.m_Dead = true;
  m_NeedsCompact = true;
  if (callComplete && t.m_OnComplete) {
    // The callback may start tweens; it runs from a moved-out copy since this slot can be reused.
    InplaceFunction<void()> done = std::move(t.m_OnComplete);
    done();
  }
  if (!m_Updating) Compact();
}

void TweenManager::Compact() {
  if (!m_NeedsCompact) return;
  // In place and in order: std::stable_partition takes a buffer from the heap on every call.
  std::size_t live = 0;
  for (Tween* t : m_Active) {
    if (!t->m_Dead) {
      m_Active[live++] = t;
      continue;
    }
    // Releases what the callbacks hold now, instead of when the slot is next used.
    t->m_SetFloat.Reset();
    t->m_SetVector.Reset();
    t->m_OnUpdate.Reset();
    t->m_OnComplete.Reset();
    m_Free.push_back(t);
  }
  m_Active.resize(live);
  m_NeedsCompact = false;
}

void TweenManager::Update(float dt) {
  m_Updating = true;
  // The count is fixed up front, so tweens started by callbacks during this pass get their first
  // step, and their first dt, in the next Update.
  const std::size_t count = m_Active.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = *m_Active[i];
    if (t.m_Dead) continue;
    if (!t.m_TargetId.IsNull() && !t.m_Target) {  // the target is gone: end quietly
      t.m_Dead = true;
      m_NeedsCompact = true;
      continue;
    }
    t.m_Elapsed += dt;
    if (t.m_Elapsed < t.m_Delay) continue;
    if (!t.m_Started) {
      t.m_Started = true;
      Capture(t);
    }
    float run = t.m_Elapsed - t.m_Delay;
    bool playDone = t.m_Duration <= 0 || run >= t.m_Duration;
    float p = t.m_Duration <= 0 ? 1.0f : std::min(run / t.m_Duration, 1.0f);
    bool backwards = t.m_LoopType == LoopType::Yoyo && (t.m_LoopsDone % 2 == 1);
    Apply(t, Evaluate(t.m_Ease, backwards ? 1 - p : p));
    // A setter or update hook may have killed this tween inside Apply; it must then neither loop
    // nor complete.
    if (!playDone || t.m_Dead) continue;
    ++t.m_LoopsDone;
    if (t.m_Loops < 0 || t.m_LoopsDone < t.m_Loops) {
      // Time past the end carries into the next play, and the delay is not repeated: with delay
      // 0.5, duration 1 and elapsed 1.7, run is 1.2 and elapsed becomes 0.7, which is 0.2 into the
      // next play.
      t.m_Elapsed = t.m_Delay + (t.m_Duration > 0 ? run - t.m_Duration : 0);
      continue;
    }
    Finish(t, true);
  }
  m_Updating = false;
  Compact();
}

double TweenManager::SecondsUntilDue() const {
  double due = FrameDemand::kNever;
  for (const Tween* t : m_Active) {
    if (t->m_Dead) continue;
    const bool waits = t->m_Kind == Tween::Kind::Delay && !t->m_OnUpdate && t->m_Loops == 1;
    // A move with delay 2 and elapsed 0.5 is quiet for 1.5 seconds; a plain 3-second delay at
    // elapsed 1 is quiet for 2.
    const float quiet = t->m_Delay + (waits ? t->m_Duration : 0) - t->m_Elapsed;
    if (quiet <= 0) return 0;
    due = std::min(due, static_cast<double>(quiet));
  }
  return due;
}

int TweenManager::Kill(const GameObject* target, bool complete) {
  if (!target) return 0;
  ObjectId id = target->Id();
  int killed = 0;
  bool wasUpdating = m_Updating;
  // Holds off compaction while the loop indexes m_Active. The old value is put back afterwards,
  // since Kill may itself be called from a callback inside Update.
  m_Updating = true;
  for (std::size_t i = 0; i < m_Active.size(); ++i) {
    Tween& t = *m_Active[i];
    if (t.m_Dead || !(t.m_TargetId == id)) continue;
    ++killed;
    if (complete) {
      if (!t.m_Started) Capture(t);
      // A yoyo with an even number of plays ends where it began: 2 loops finish at 0, 3 loops at
      // 1. An endless one is sent to 1.
      Apply(t, t.m_LoopType == LoopType::Yoyo && t.m_Loops > 0 && t.m_Loops % 2 == 0 ? 0.0f : 1.0f);
    }
    Finish(t, complete);
  }
  m_Updating = wasUpdating;
  if (!m_Updating) Compact();
  return killed;
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
  for (Tween* t : m_Active) {
    if (t->m_Id == handle.id && !t->m_Dead) {
      if (complete) Apply(*t, 1.0f);
      Finish(*t, complete);
      return;
    }
  }
}

bool TweenManager::IsActive(TweenHandle handle) const {
  return std::any_of(m_Active.begin(), m_Active.end(),
                     [&](const Tween* t) { return t->m_Id == handle.id && !t->m_Dead; });
}

bool TweenManager::IsTweening(const GameObject* target) const {
  if (!target) return false;
  ObjectId id = target->Id();
  return std::any_of(m_Active.begin(), m_Active.end(),
                     [&](const Tween* t) { return !t->m_Dead && t->m_TargetId == id; });
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(m_Active.begin(), m_Active.end(), [](const Tween* t) { return !t->m_Dead; }));
}

}  // namespace pim
