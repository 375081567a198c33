// Component state changes and the sequences it owns.
#include "platform/core/component.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/flow/coroutine_scheduler.h"

namespace pim {

// Keeps a component's enabled flag and passes its sequences to the current scheduler with the
// component as owner. Nearly everything here goes through m_GameObject, so it must be set before
// these methods are called. Starting a sequence needs a scheduler and an active object, while
// stopping without a scheduler does nothing to the sequences.
Transform& Component::transform() const { return m_GameObject->transform(); }

bool Component::isActiveAndEnabled() const { return m_Enabled && m_GameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  // The flag is already stored, but the scene is told only if the object is active and Awake has
  // run.
  if (!m_GameObject->activeInHierarchy() || !m_Awoken) return;
  Scene& scene = m_GameObject->scene();
  if (enabled) {
    scene.Activate(this);
  } else {
    scene.Deactivate(this, false);
  }
}

// A member rather than a free function: clang 14's function sanitizer cannot build a free coroutine.
Coroutine Component::DoAfterSeconds(float secs, InplaceFunction<void()> action) {
  // secs and action are taken by value, so they live in the coroutine's frame through the wait.
  co_await WaitForSeconds{secs};
  if (action) action();
}

CoroutineHandle Component::StartCoroutine(Coroutine&& sequence) {
  CoroutineScheduler* scheduler = CoroutineScheduler::Current();
  // m_Destroying is tested separately because the object can still be active then. A refused
  // sequence yields an empty handle.
  if (!scheduler || !m_GameObject->activeInHierarchy() || m_Destroying) {
    Log::Error("Coroutine couldn't be started because the game object '" + m_GameObject->name() + "' is inactive");
    return {};
  }
  return scheduler->Start(this, std::move(sequence));
}

void Component::StopCoroutine(CoroutineHandle& handle) {
  if (CoroutineScheduler* scheduler = CoroutineScheduler::Current()) scheduler->Stop(handle);
  // Cleared even without a scheduler, so the caller keeps no stale handle.
  handle = {};
}

void Component::StopAllCoroutines() {
  if (CoroutineScheduler* scheduler = CoroutineScheduler::Current()) scheduler->StopAll(this);
}

}  // namespace pim
