// Object creation, hook dispatch in a fixed order, and deferred destruction.
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/flow/coroutine_scheduler.h"

namespace pim {
namespace {

}  // namespace

// The flag alone switches nothing off: it makes Find and FindObjectOfType skip the subtree and
// turns a later Destroy on any child into a no-op.
void Scene::MarkSubtree(GameObject& o) {
  o.m_PendingDestroy = true;
  for (Transform* child : o.transform().children()) MarkSubtree(child->gameObject());
}

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

// Runs the teardown hooks while the scene's lists still exist, before the members themselves are
// destroyed.
Scene::~Scene() { DestroyAll(true); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = m_Objects.back().get();
  // The object's slot in m_Objects; DestroyNow uses it to take the owner out without a search, so
  // SweepReleased renumbers it after compacting.
  o->m_SceneIndex = m_Objects.size() - 1;
  ++m_CreatedCount;
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

GameObject* Scene::Instantiate(const Template& from, Vec3 position, Vec3 euler, Transform* parent) {
  // Holds back Awake and OnEnable until EndBuild, so the first hooks already see the final parent,
  // position and rotation.
  BeginBuild();
  GameObject* o = from.Build(*this);
  if (o) {
    if (parent) o->transform().SetParent(parent, false);
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
  }
  EndBuild();
  return o;
}

void Scene::EndBuild() {
  // Nested builds only count down: an inner end takes the depth from 2 to 1 and returns, and the
  // outer one takes it to 0 and wakes everything.
  if (--m_BuildDepth > 0) return;
  // Activation can build again (a hook instantiating a template); take the list as it stands.
  std::vector<Component*> pending;
  pending.swap(m_PendingActivation);
  for (Component* c : pending) {
    // An earlier hook in this loop may have destroyed or switched off a later component. One that
    // is merely inactive keeps m_Awoken false and wakes when its object is activated.
    if (!c->m_Destroying && c->m_GameObject->activeInHierarchy()) Activate(c);
  }
}

void Scene::ComponentAdded(Component* c) {
  c->m_Seq = m_NextSeq++;
  m_NewBehaviours.push_back(c);
  if (c->m_GameObject->activeInHierarchy()) Activate(c);
}

void Scene::Activate(Component* c) {
  if (m_BuildDepth > 0 && !c->m_Awoken) {
    m_PendingActivation.push_back(c);
    return;
  }
  if (!c->m_Awoken) {
    // Set before the call, so an activation triggered from inside Awake can't run it twice.
    c->m_Awoken = true;
    c->Awake();
  }
  // Tested after Awake, which may itself disable or destroy the component or deactivate its
  // object. A disabled component thus gets Awake but no OnEnable.
  if (c->m_Enabled && !c->m_EnableCalled && !c->m_Destroying && c->m_GameObject->activeInHierarchy()) {
    c->m_EnableCalled = true;
    c->OnEnable();
    QueueStart(c);
  }
}

void Scene::Deactivate(Component* c, bool objectWide) {
  if (c->m_EnableCalled) {
    c->m_EnableCalled = false;
    c->OnDisable();
  }
  // Switching off a component alone leaves its coroutines running; only deactivating the object
  // stops them.
  if (objectWide) c->StopAllCoroutines();
}

void Scene::QueueStart(Component* c) {
  if (c->m_Started || c->m_StartQueued) return;
  c->m_StartQueued = true;
  m_StartQueue.push_back(c);
}

bool Scene::RunsBefore(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  // Orders -10 and 0 run in that order whatever their age; with equal orders, sequence 4 runs
  // before 7. Sequence numbers are unique, so the unstable std::sort still gives one fixed result.
  return oa != ob ? oa < ob : a->m_Seq < b->m_Seq;
}

void Scene::MergeNewBehaviours() {
  if (m_NewBehaviours.empty() && !m_BehavioursDirty) return;
  if (m_BehavioursDirty) {
    // Null slots have to go before the sort, because RunsBefore dereferences both arguments.
    std::erase(m_Behaviours, nullptr);
    m_BehavioursDirty = false;
  }
  m_Behaviours.insert(m_Behaviours.end(), m_NewBehaviours.begin(), m_NewBehaviours.end());
  m_NewBehaviours.clear();
  std::sort(m_Behaviours.begin(), m_Behaviours.end(), RunsBefore);
}

void Scene::RunStarts() {
  MergeNewBehaviours();
  std::vector<Component*>& batch = m_StartWork;
  // A Start hook that enables or creates components refills the queue, and those start in a
  // further batch of the same call.
  while (!m_StartQueue.empty()) {
    batch.swap(m_StartQueue);
    std::sort(batch.begin(), batch.end(), RunsBefore);
    for (Component* c : batch) {
      // Cleared even when the component is skipped below, so enabling it again later can queue it
      // anew.
      c->m_StartQueued = false;
      if (c->m_Destroying || c->m_Started || !c->isActiveAndEnabled()) continue;
      c->m_Started = true;
      c->Start();
    }
    batch.clear();
  }
  // Takes in components the Start hooks created, so the phases that follow already reach them.
  MergeNewBehaviours();
}

template <class Hook>
void Scene::ForEachRunning(Hook&& hook) {
  // Components added by a hook go to m_NewBehaviours and released ones become null, so the walked
  // list keeps its size.
  for (std::size_t i = 0; i < m_Behaviours.size(); ++i) {
    Component* c = m_Behaviours[i];
    // isActiveAndEnabled spelled out, so the test of every behaviour each phase needs no call.
    if (c && c->m_Started && !c->m_Released && c->m_Enabled && c->m_GameObject->activeInHierarchy()) hook(*c);
  }
}

void Scene::RunFixedUpdate() {
  ForEachRunning([](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
  ForEachRunning([](Component& c) { c.Update(); });
}

void Scene::BroadcastFocus(bool focused) {
  ForEachRunning([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::BroadcastScreenResize(int width, int height) {
  ForEachRunning([width, height](Component& c) { c.OnScreenResize(width, height); });
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->m_PendingDestroy) return;
  MarkSubtree(*object);
  // Only the top of the subtree is queued; DestroyNow reaches the children from it.
  m_DestroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->m_Destroying) return;
  component->m_Destroying = true;
  m_ComponentDestroyQueue.push_back(component);
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  if (object && !object->transform().parent()) object->m_Persistent = true;
}

// Only the hooks run here; taking the component out of the lists waits for the sweep, so a teardown of
// n components costs one pass over each list instead of n.
void Scene::ReleaseComponent(Component* c) {
  if (c->m_EnableCalled) {
    c->m_EnableCalled = false;
    c->OnDisable();
  }
  // A component that never woke, such as one on an object that was never active, gets no
  // OnDestroy.
  if (c->m_Awoken) c->OnDestroy();
  c->StopAllCoroutines();
  c->m_Released = true;
  // Comes after the hooks, so weak handles to the component still resolve inside OnDisable and
  // OnDestroy.
  c->Retire();
  m_SweepPending = true;
}

void Scene::DestroyNow(GameObject* o) {
  o->m_PendingDestroy = true;
  while (!o->transform().children().empty()) DestroyNow(&o->transform().children().back()->gameObject());
  for (auto& c : o->m_Components) {
    c->m_Destroying = true;
    if (!c->m_Released) ReleaseComponent(c.get());
  }
  // Shortens the parent's child list, which is what lets the parent's loop over its children end.
  o->transform().DetachFromParent();
  o->m_Released = true;
  o->Retire();
  // Leaves a null slot behind, so the indices of the other objects stay valid until the sweep.
  m_ReleasedObjects.push_back(std::move(m_Objects[o->m_SceneIndex]));
  m_SweepPending = true;
}

void Scene::SweepReleased() {
  if (!m_SweepPending) return;
  m_SweepPending = false;
  auto released = [](const Component* c) { return c->m_Released; };
  // Behaviours may be walked right now (a hook tore the scene down): null the slots, compact later.
  for (Component*& b : m_Behaviours) {
    if (b && b->m_Released) {
      b = nullptr;
      m_BehavioursDirty = true;
    }
  }
  m_TeardownSteps += m_Behaviours.size() + m_NewBehaviours.size() + m_StartQueue.size() +
                     m_PendingActivation.size() + m_Objects.size();
  std::erase_if(m_NewBehaviours, released);
  std::erase_if(m_StartQueue, released);
  std::erase_if(m_PendingActivation, released);
  if (!m_ReleasedObjects.empty()) {
    std::erase(m_Objects, nullptr);
    // With slots A, null, C, the erase moves C from 2 to 1, and its stored index must follow.
    for (std::size_t i = 0; i < m_Objects.size(); ++i) m_Objects[i]->m_SceneIndex = i;
  }
  // Freed last: hooks of this pass may still have read a released object's flags.
  m_ReleasedComponents.clear();
  m_ReleasedObjects.clear();
}

void Scene::FlushDestroys() {
  // OnDisable and OnDestroy hooks may queue more destroys; the loop handles them in this same
  // call.
  while (!m_ComponentDestroyQueue.empty() || !m_DestroyQueue.empty()) {
    std::vector<Component*> components;
    components.swap(m_ComponentDestroyQueue);
    for (Component* c : components) {
      // A hook can queue a component whose object is being torn down; DestroyNow has then released
      // it already. Its memory lasts until the sweep, so the flag is still readable.
      if (c->m_Released) continue;
      ReleaseComponent(c);
      auto& list = c->m_GameObject->m_Components;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it == list.end()) continue;
      m_ReleasedComponents.push_back(std::move(*it));
      list.erase(it);
    }
    std::vector<GameObject*> objects;
    objects.swap(m_DestroyQueue);
    for (GameObject* o : objects) {
      // A parent destroyed earlier in this pass took its children with it.
      if (!o->m_Released) DestroyNow(o);
    }
  }
  SweepReleased();
}

void Scene::DestroyAll(bool includePersistent) {
  // Roots are gathered first because DestroyNow empties slots of m_Objects and hooks may add to
  // it.
  std::vector<GameObject*> roots;
  for (const auto& o : m_Objects) {
    if (o && !o->transform().parent() && (includePersistent || !o->m_Persistent)) roots.push_back(o.get());
  }
  for (GameObject* o : roots) {
    if (!o->m_Released) DestroyNow(o);
  }
  m_DestroyQueue.clear();
  m_ComponentDestroyQueue.clear();
  SweepReleased();
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : m_Objects) {
    if (o && !o->m_PendingDestroy && o->activeInHierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}

// Unlike Find, this also returns inactive objects and those waiting to be destroyed.
std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : m_Objects) {
    if (o && !o->transform().parent()) roots.push_back(o.get());
  }
  return roots;
}

}  // namespace pim
