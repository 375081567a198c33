// Transform hierarchy and world-space conversions.
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace pim {

// Keeps each transform's position, rotation and scale relative to its parent and works out world
// values on demand by walking the parent chain. Nothing is cached, so a change to a parent shows
// in its children's next read. World setters convert back to local values through the parent, and
// reparenting combines both directions to hold an object in place.
Affine2D Transform::LocalMatrix() const { return Affine2D::Make(m_LocalPosition, m_LocalEuler.z, m_LocalScale); }

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  // Each ancestor's matrix goes on the left, so a point passes through the nearest parent first
  // and the root last.
  for (const Transform* p = m_Parent; p; p = p->m_Parent) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (!m_Parent) return m_LocalPosition;
  return m_Parent->LocalToWorld().Apply(m_LocalPosition);
}

void Transform::SetPosition(Vec3 world) {
  m_LocalPosition = m_Parent ? m_Parent->LocalToWorld().Inverse().Apply(world) : world;
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = m_LocalEuler;
  for (const Transform* p = m_Parent; p; p = p->m_Parent) e.z += p->m_LocalEuler.z;
  return e;
}

// Subtracts the parents' summed z only: a world z of 90 under a parent at 30 stores 60. x and y
// are stored as given.
void Transform::SetEulerAngles(Vec3 world) {
  float parentZ = m_Parent ? m_Parent->eulerAngles().z : 0.0f;
  m_LocalEuler = {world.x, world.y, world.z - parentZ};
}

Vec3 Transform::lossyScale() const {
  Vec3 s = m_LocalScale;
  for (const Transform* p = m_Parent; p; p = p->m_Parent) s = Scale(s, p->m_LocalScale);
  return s;
}

void Transform::DetachFromParent() {
  if (!m_Parent) return;
  // Searched from the back: a parent's teardown detaches its children last first, each in one step.
  auto& siblings = m_Parent->m_Children;
  auto it = std::find(siblings.rbegin(), siblings.rend(), this);
  // A reverse iterator's base is one past its element, hence the step before erasing.
  if (it != siblings.rend()) siblings.erase(std::next(it).base());
  m_Parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself or a descendant as parent keeps the hierarchy free of cycles, which would make
  // the walks up the parents endless.
  if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values must be read before detaching, while the old parent still counts.
  Vec3 worldPos = position();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  m_Parent = parent;
  if (parent) parent->m_Children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale keeps the world
    // value instead of dividing.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    m_LocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  m_Owner.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : m_Children) {
    if (child->m_Owner.name() == head) {
      if (slash == std::string_view::npos) return child;
      // A failed deeper search goes on to later siblings of the same name.
      if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!m_Parent) return 0;
  const auto& s = m_Parent->m_Children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_Parent) return;
  auto& s = m_Parent->m_Children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The size is taken after removal, so a huge index means last: moving A to 2 in A, B, C gives B,
  // C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* p = m_Parent; p; p = p->m_Parent) {
    if (p == ancestor) return true;
  }
  return false;
}

}  // namespace pim
