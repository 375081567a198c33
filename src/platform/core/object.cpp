// Generational registry behind weak handles.
#include "platform/core/object.h"

#include <vector>

namespace pim {
namespace {

// Gives each Object a slot and generation, so an id can be checked without touching the object's
// memory. Construction reuses freed slots before growing the list and raises the generation, which
// makes older ids for that slot fail in Resolve. The registry is shared and has no lock, so its
// users must not run concurrently.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id is null
  std::vector<std::uint32_t> free;
  std::uint32_t live = 0;
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = Reg();
  std::uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& slot = r.slots[index];
  slot.object = this;
  slot.generation += 1;
  m_Id = {index, slot.generation};
  ++r.live;
}

Object::~Object() { Retire(); }

void Object::Retire() {
  // A scene retires an object before freeing it and the destructor calls this again; the null id
  // keeps the slot from being freed twice.
  if (m_Id.IsNull()) return;
  Registry& r = Reg();
  Slot& slot = r.slots[m_Id.index];
  slot.object = nullptr;
  r.free.push_back(m_Id.index);
  --r.live;
  m_Id = {};
}

Object* Object::Resolve(ObjectId id) {
  Registry& r = Reg();
  if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::uint32_t Object::LiveCount() { return Reg().live; }

}  // namespace pim
