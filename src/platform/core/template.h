// A named builder that makes a fresh copy of an object tree; pools and screens instantiate from it.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace pim {

class GameObject;
class Scene;

class Template {
 public:
  using Builder = std::function<GameObject*(Scene&)>;

  Template() = default;
  Template(std::string name, Builder build) : m_Name(std::move(name)), m_Build(std::move(build)) {}

  const std::string& name() const { return m_Name; }
  bool valid() const { return static_cast<bool>(m_Build); }
  GameObject* Build(Scene& scene) const { return m_Build ? m_Build(scene) : nullptr; }

 private:
  std::string m_Name;
  Builder m_Build;
};

}  // namespace pim
