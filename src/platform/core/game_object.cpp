// Scene objects: components and the active state of the hierarchy.
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

namespace pim {

GameObject::GameObject(Scene& scene, std::string name)
    : m_Scene(scene), m_Name(std::move(name)), m_Transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->m_GameObject = this;
  m_Components.push_back(std::move(component));
  m_Scene.ComponentAdded(c);
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  Transform* parent = m_Transform.parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::OnParentChanged() {
  Transform* parent = m_Transform.parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && m_ActiveSelf;
  if (now == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = now;
  // Hooks may add components; walk by index over the ones present now.
  std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = m_Components[i].get();
    if (c->m_Destroying) continue;
    if (now) {
      m_Scene.Activate(c);
    } else {
      m_Scene.Deactivate(c, true);
    }
    if (m_ActiveInHierarchy != now) return;  // a hook flipped the state again; that call finished the walk
  }
  const auto& children = m_Transform.children();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->gameObject().RefreshActive(now);
}

}  // namespace pim
