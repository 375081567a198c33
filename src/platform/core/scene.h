// A scene owns its objects and runs their hooks in a fixed order each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace pim {

class Scene {
 public:
  explicit Scene(std::string name = "");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a copy from the template under parent, at a world position and rotation, then wakes it.
  GameObject* Instantiate(const Template& from, Vec3 position = {}, Vec3 euler = {}, Transform* parent = nullptr);
  // Deferred to the end of the frame; the object and its children keep working until then.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Objects marked so survive LoadScene; only root objects can be.
  void DontDestroyOnLoad(GameObject* object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : m_Objects) {
      if (!o || o->m_PendingDestroy || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> RootObjects() const;
  std::size_t ObjectCount() const { return m_Objects.size() - m_ReleasedObjects.size(); }
  // Every object ever created in this scene: tests use it to prove a warm game creates none during play.
  std::uint64_t CreatedCount() const { return m_CreatedCount; }
  // List slots visited to take destroyed objects and components out of the scene: tests and benchmarks
  // read it to see that teardown stays linear in what the scene holds.
  std::uint64_t TeardownSteps() const { return m_TeardownSteps; }

  // Hooks of objects made inside a build wait until the outermost build ends, so wiring can finish first.
  void BeginBuild() { ++m_BuildDepth; }
  void EndBuild();
  bool Building() const { return m_BuildDepth > 0; }

  // Frame phases, called by the engine.
  void RunStarts();
  // Components made or woken since the last start pass: their Start and first Update are still to come.
  bool StartsWaiting() const { return !m_StartQueue.empty() || !m_NewBehaviours.empty(); }
  void RunFixedUpdate();
  void RunUpdate();
  void BroadcastFocus(bool focused);
  void BroadcastScreenResize(int width, int height);
  void FlushDestroys();
  // Destroys every object now (persistent ones too when asked), running their hooks.
  void DestroyAll(bool includePersistent);

 private:
  friend class GameObject;
  friend class Component;

  void ComponentAdded(Component* c);
  void Activate(Component* c);                    // object became active in the hierarchy
  void Deactivate(Component* c, bool objectWide);  // object or component switched off
  void QueueStart(Component* c);
  void DestroyNow(GameObject* o);
  void ReleaseComponent(Component* c);
  // Drops everything released from the lists in one pass each, then frees it.
  void SweepReleased();
  void MergeNewBehaviours();
  // Runs hook on every started component that is active and enabled, in update order.
  template <class Hook>
  void ForEachRunning(Hook&& hook);
  void MarkSubtree(GameObject& o);
  static bool RunsBefore(const Component* a, const Component* b);

  std::string m_Name;
  std::vector<std::unique_ptr<GameObject>> m_Objects;
  std::vector<Component*> m_Behaviours;     // sorted by execution order, then creation
  std::vector<Component*> m_NewBehaviours;  // added this frame; merged before the next start pass
  std::vector<Component*> m_StartQueue;
  std::vector<Component*> m_StartWork;
  std::vector<Component*> m_PendingActivation;
  std::vector<GameObject*> m_DestroyQueue;
  std::vector<Component*> m_ComponentDestroyQueue;
  std::vector<std::unique_ptr<GameObject>> m_ReleasedObjects;  // null slots in m_Objects until the sweep
  std::vector<std::unique_ptr<Component>> m_ReleasedComponents;
  bool m_SweepPending = false;
  std::uint64_t m_TeardownSteps = 0;
  std::uint64_t m_NextSeq = 1;
  std::uint64_t m_CreatedCount = 0;
  int m_BuildDepth = 0;
  bool m_BehavioursDirty = false;
};

}  // namespace pim
