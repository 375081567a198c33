// Position, rotation and scale of a scene object, with its place in the parent/child hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace pim {

class GameObject;

// Rotation is kept in degrees about each axis; the 2D world honours the rotation about z (the view axis).
class Transform {
 public:
  explicit Transform(GameObject& owner) : m_Owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return m_Owner; }

  Vec3 localPosition() const { return m_LocalPosition; }
  void SetLocalPosition(Vec3 p) { m_LocalPosition = p; }
  Vec3 localEulerAngles() const { return m_LocalEuler; }
  void SetLocalEulerAngles(Vec3 e) { m_LocalEuler = e; }
  Vec3 localScale() const { return m_LocalScale; }
  void SetLocalScale(Vec3 s) { m_LocalScale = s; }
  void SetLocalScale(float s) { m_LocalScale = {s, s, s}; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  Affine2D LocalMatrix() const;
  Affine2D LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorld().Inverse().Apply(world); }

  Transform* parent() const { return m_Parent; }
  // worldPositionStays keeps the world position, rotation and scale across the change of parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_Children.size()); }
  Transform* GetChild(int index) const { return m_Children[static_cast<std::size_t>(index)]; }
  const std::vector<Transform*>& children() const { return m_Children; }
  // A direct child by name; "a/b" walks down the path.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();

  GameObject& m_Owner;
  Vec3 m_LocalPosition;
  Vec3 m_LocalEuler;
  Vec3 m_LocalScale{1, 1, 1};
  Transform* m_Parent = nullptr;
  std::vector<Transform*> m_Children;
};

}  // namespace pim
