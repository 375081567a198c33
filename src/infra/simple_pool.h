// Named pools of reusable scene objects, so pieces, tiles and cells are recycled instead of rebuilt.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace pim {

struct Pool {
  int nextId = 1;
  std::vector<Weak<GameObject>> inactive;  // idle objects, most recently returned on top
  Template templ;
  std::string name;
  std::uint64_t registration = 0;
  // Who registered it, when someone did: the pool is theirs until they go.
  Weak<const Object> owner;
  bool owned = false;

  GameObject* Spawn(Vec3 pos, Vec3 rot);
  void Despawn(GameObject* obj);
};

// Marks an object made by a pool. The pool is named, not pointed at, so a released pool can't dangle.
class PoolMember : public Component {
 public:
  std::string poolName;
  std::uint64_t registration = 0;
  bool idle = false;
  Pool* myPool() const;
};

class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  // A name already registered keeps its pool, unless an owner registered it and has gone since (its scene
  // was unloaded): then the pool starts afresh from this template, so nothing is built again from a template
  // made over an earlier scene's artwork.
  static void Init(const Template* templ = nullptr, int qty = DEFAULT_POOL_SIZE, std::string_view name = "",
                   const Object* owner = nullptr);
  static void Preload(const Template& templ, int qty = 1, std::string_view name = "default",
                      const Object* owner = nullptr);
  // Logs an error and returns none for a name that was never registered.
  static GameObject* Spawn(std::string_view name, Vec3 pos, Vec3 rot = {});
  // An object no pool made, or whose pool was released, is destroyed instead.
  static void Despawn(GameObject* obj);
  static void Release();

  static Pool* Find(std::string_view name);
  static std::size_t IdleCount(std::string_view name);

 private:
  static std::map<std::string, Pool, std::less<>>& pools();
};

}  // namespace pim
