// Pool registration, spawning from the idle stack and returning to it.
#include "infra/simple_pool.h"

#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace pim {

namespace {

// Per engine context, so one test's pools never hand objects to the next.
struct Pools {
  // Map nodes don't move, so a pointer from Find survives later registrations, until Release
  // clears the map.
  std::map<std::string, Pool, std::less<>> all;
  // Starts at 1, so a PoolMember still at its default 0 matches no registered pool.
  std::uint64_t nextRegistration = 1;
};

Pools& State() { return EngineContext::Current().Get<Pools>(); }

}  // namespace

std::map<std::string, Pool, std::less<>>& SimplePool::pools() { return State().all; }

Pool* PoolMember::myPool() const {
  Pool* pool = SimplePool::Find(poolName);
  // The name alone isn't enough: it may since have been registered anew, and objects of the
  // earlier registration must not enter the new pool.
  return pool && pool->registration == registration ? pool : nullptr;
}

GameObject* Pool::Spawn(Vec3 pos, Vec3 rot) {
  GameObject* obj = nullptr;
  while (!inactive.empty() && !obj) {
    obj = inactive.back().Get();  // an idle object may have died with its scene
    inactive.pop_back();
  }
  if (!obj) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    obj = engine->scene().Instantiate(templ, pos, rot);
    if (!obj) return nullptr;
    obj->SetName(templ.name() + " (" + std::to_string(nextId) + ")");
    ++nextId;
    PoolMember* member = obj->AddComponent<PoolMember>();
    member->poolName = name;
    member->registration = registration;
  }
  if (PoolMember* member = obj->GetComponent<PoolMember>()) member->idle = false;
  // Only place and rotation are reset; scale and component state stay as the last user left them,
  // for the caller to set. Activation comes last, when the object is already in position.
  obj->transform().SetPosition(pos);
  obj->transform().SetEulerAngles(rot);
  obj->SetActive(true);
  return obj;
}

void Pool::Despawn(GameObject* obj) {
  obj->SetActive(false);
  inactive.push_back(obj);
}

void SimplePool::Init(const Template* templ, int qty, std::string_view name, const Object* owner) {
  if (!templ) return;
  auto& all = pools();
  auto found = all.find(name);
  // The owned flag tells a pool that never had an owner, which is kept, from one whose owner has
  // died; the weak pointer is empty in both cases.
  if (found != all.end() && !(found->second.owned && !found->second.owner)) return;
  Pool& pool = found != all.end() ? found->second : all[std::string(name)];
  pool.templ = *templ;
  pool.name = std::string(name);
  // A new registration: members of the one before are no longer taken back.
  pool.registration = State().nextRegistration++;
  pool.owner = owner;
  pool.owned = owner != nullptr;
  pool.inactive.clear();
  // This reserves room but spawns nothing; a qty of 0 or less reserves 3 places.
  pool.inactive.reserve(static_cast<std::size_t>(qty > 0 ? qty : DEFAULT_POOL_SIZE));
}

void SimplePool::Preload(const Template& templ, int qty, std::string_view name, const Object* owner) {
  Init(&templ, qty, name, owner);
  Pool* pool = Find(name);
  if (!pool) return;
  std::vector<GameObject*> spawned;
  spawned.reserve(static_cast<std::size_t>(qty));
  for (int i = 0; i < qty; ++i) {
    if (GameObject* obj = pool->Spawn({}, {})) spawned.push_back(obj);
  }
  // Returned only after the loop, or each Spawn would take back the object just returned and qty 5
  // would build one. Idle objects count towards qty: with 3 idle and qty 5, two are built.
  for (GameObject* obj : spawned) Despawn(obj);
}

GameObject* SimplePool::Spawn(std::string_view name, Vec3 pos, Vec3 rot) {
  Pool* pool = Find(name);
  if (!pool) {
    Log::Error("No pool named " + std::string(name));
    return nullptr;
  }
  return pool->Spawn(pos, rot);
}

void SimplePool::Despawn(GameObject* obj) {
  if (!obj) return;
  PoolMember* member = obj->GetComponent<PoolMember>();
  Pool* pool = member ? member->myPool() : nullptr;
  if (!pool) {
    obj->scene().Destroy(obj);
    return;
  }
  // A second entry on the idle stack would hand the same object to two callers.
  if (member->idle) {
    Log::Error("Object returned to pool " + pool->name + " twice: " + obj->name());
    return;
  }
  member->idle = true;
  pool->Despawn(obj);
}

void SimplePool::Release() { pools().clear(); }

Pool* SimplePool::Find(std::string_view name) {
  auto& all = pools();
  auto it = all.find(name);
  return it == all.end() ? nullptr : &it->second;
}

std::size_t SimplePool::IdleCount(std::string_view name) {
  Pool* pool = Find(name);
  return pool ? pool->inactive.size() : 0;
}

}  // namespace pim
