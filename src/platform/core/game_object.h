// A scene object: name, tag, active flag, transform and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace pim {

// Holds a scene object's flags, transform and owned components, and finds components by type in
// the object or its subtree. AddComponent stamps a per-type key before Attach gives the component
// to the scene; lookups try that key first and dynamic_cast second. The object's own active flag
// is kept apart from the effective one, which also depends on its parents and which RefreshActive
// carries down the tree.
class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

  Transform& transform() { return m_Transform; }
  const Transform& transform() const { return m_Transform; }
  Scene& scene() const { return m_Scene; }

  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);
  bool IsDestroyed() const { return m_PendingDestroy; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    // Set before Attach, which can run Awake at once; a lookup made from that hook already needs
    // the key.
    c->m_TypeKey = &ComponentTypeKey<T>::key;
    Attach(std::move(owned));
    return c;
  }

  // A component of exactly type T if there is one, else the first derived from T.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_Components) {
      if (c->m_TypeKey == &ComponentTypeKey<T>::key && !c->m_Destroying) return static_cast<T*>(c.get());
    }
    for (const auto& c : m_Components) {
      // Covers T being a base class. Components marked for destruction stay in the list until the
      // flush, so they are skipped here.
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroying) return t;
    }
    return nullptr;
  }

  // Depth first: this object, then a child's whole subtree before the next sibling.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object makes its whole subtree inactive, so the search can stop here.
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_Transform.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  // Appends to out without clearing it, so results of several calls can be gathered.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    for (const auto& c : m_Components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroying) out.push_back(t);
    }
    for (Transform* child : m_Transform.children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

 private:
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  // Walks the subtree after a change of the hierarchy's active state and runs the matching hooks.
  void RefreshActive(bool parentActive);

  Scene& m_Scene;
  std::string m_Name;
  std::string m_Tag = "Untagged";
  Transform m_Transform;
  std::vector<std::unique_ptr<Component>> m_Components;
  bool m_ActiveSelf = true;
  // Cached result of the parent's effective state and m_ActiveSelf; RefreshActive does nothing
  // when it is unchanged.
  bool m_ActiveInHierarchy = true;
  bool m_PendingDestroy = false;
  bool m_Persistent = false;
  bool m_Released = false;      // destroyed; held by the scene until its sweep frees it
  // Lets the scene take the object out without a search; renumbered after each compaction.
  std::size_t m_SceneIndex = 0;  // slot in the scene's object list
};

template <class T>
T* Component::GetComponent() const {
  return m_GameObject->GetComponent<T>();
}

}  // namespace pim
