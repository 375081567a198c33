// Behaviour attached to a scene object; the engine calls its hooks.
#pragma once

#include <cstdint>

#include "platform/core/object.h"
#include "platform/flow/coroutine.h"
#include "platform/flow/inplace_function.h"

namespace pim {

class GameObject;
class Transform;

// A key per component type, so lookups by exact type need no run-time type information.
template <class T>
struct ComponentTypeKey {
  static inline const char key = 0;
};

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *m_GameObject; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lower values start and update first; equal values keep creation order. Managers whose start hook
  // others depend on say so here instead of relying on where they were created.
  virtual int ExecutionOrder() const { return 0; }

  // Hooks. Awake once when first active; OnEnable/OnDisable with the active-and-enabled state; Start before
  // the first Update; OnDestroy when destroyed (only after Awake).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // The screen has a new size in pixels (a window resized, a phone turned); Screen already tells it.
  virtual void OnScreenResize(int /*width*/, int /*height*/) {}
  virtual void OnDestroy() {}

  // Sequences belong to this component: deactivating or destroying its object stops them.
  CoroutineHandle StartCoroutine(Coroutine&& sequence);
  void StopCoroutine(CoroutineHandle& handle);
  void StopAllCoroutines();

 protected:
  // A sequence that waits and then runs action; started here (StartCoroutine), it stops with this component.
  Coroutine DoAfterSeconds(float secs, InplaceFunction<void()> action);

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* m_GameObject = nullptr;
  const void* m_TypeKey = nullptr;
  std::uint64_t m_Seq = 0;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_EnableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool m_Started = false;
  bool m_StartQueued = false;
  bool m_Destroying = false;
  bool m_Released = false;  // its destroy hooks ran; the scene's lists drop it in the next sweep
};

}  // namespace pim
