// Base of everything a weak handle can point at: scene objects and components.
#pragma once

#include <cstdint>

namespace pim {

// Generational slot id: a slot is reused after its object dies, but never with the same generation.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return generation == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return m_Id; }
  // The live object with that id, or null once it has been freed.
  static Object* Resolve(ObjectId id);
  static std::uint32_t LiveCount();

 protected:
  // From now on handles read null, though the memory is freed later (a scene frees its dead in one sweep).
  void Retire();

 private:
  ObjectId m_Id;
};

// A handle that can tell its target is gone; copying it costs nothing and allocates nothing.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : m_Ptr(target), m_Id(target ? target->Id() : ObjectId{}) {}  // NOLINT: implicit by design

  T* Get() const { return m_Id.IsNull() || Object::Resolve(m_Id) == nullptr ? nullptr : m_Ptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& o) const { return m_Id == o.m_Id; }
  ObjectId Id() const { return m_Id; }
  void Reset() { *this = Weak(); }

 private:
  T* m_Ptr = nullptr;
  ObjectId m_Id;
};

}  // namespace pim
