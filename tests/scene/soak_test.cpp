// A soak: every packaged level played to the win through the pointer, with the object pools staying flat.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "level_bot.h"

namespace pim {
namespace {

using test::Address;

// Objects each pool owns, idle or not.
std::map<std::string, std::size_t> PoolSizes(Scene& scene) {
  std::map<std::string, std::size_t> sizes;
  std::vector<PoolMember*> members;
  for (GameObject* root : scene.RootObjects()) root->GetComponentsInChildren(members, true);
  for (PoolMember* m : members) ++sizes[m->poolName];
  return sizes;
}

// Objects that neither are pooled nor belong to a pooled object.
std::size_t OutsideThePools(Scene& scene) {
  std::size_t n = 0;
  auto walk = [&](auto& self, GameObject& o, bool pooled) -> void {
    pooled = pooled || o.GetComponent<PoolMember>() != nullptr;
    n += !pooled;
    for (Transform* child : o.transform().children()) self(self, child->gameObject(), pooled);
  };
  for (GameObject* root : scene.RootObjects()) walk(walk, *root, false);
  return n;
}

using SoakTest = test::LevelBotTest;

TEST_F(SoakTest, EveryPackagedLevelIsWonThroughThePointerAndThePoolsStayFlat) {
  BuildOverPackagedLevels();
  const std::vector<Address> levels = test::PackagedLevels();
  ASSERT_FALSE(levels.empty());

  const auto started = std::chrono::steady_clock::now();
  const std::map<std::string, std::size_t> preloaded = PoolSizes(scene());
  std::map<std::string, std::size_t> peakInUse, first;
  std::size_t objectsAfterFirst = 0;
  int won = 0;
  for (const Address& a : levels) {
    SCOPED_TRACE(testing::Message() << "level " << a.group << "-" << a.pack << "-" << a.level);
    ASSERT_TRUE(PlayToTheWin(a));
    ++won;
    // While a level is on the board, note how much of each pool it uses.
    for (const auto& [name, size] : PoolSizes(scene())) {
      peakInUse[name] = std::max(peakInUse[name], size - SimplePool::IdleCount(name));
    }
    game->ReleaseLevel();
    Frames(1);
    // Released, every pooled object is idle again, and no pool holds more than its preload or the most it
    // ever lent at once.
    for (const auto& [name, size] : PoolSizes(scene())) {
      ASSERT_EQ(SimplePool::IdleCount(name), size) << name << " did not get all its objects back";
      const auto preload = preloaded.find(name);
      ASSERT_LE(size, std::max(peakInUse[name], preload == preloaded.end() ? 0 : preload->second)) << name << " grew";
    }
    if (won == 1) {
      first = PoolSizes(scene());
      objectsAfterFirst = OutsideThePools(scene());
    }
    ASSERT_EQ(OutsideThePools(scene()), objectsAfterFirst) << "objects outside the pools leaked";
  }
  EXPECT_EQ(won, static_cast<int>(levels.size()));
  EXPECT_EQ(PlayerProfile::Instance()->GetStar(), won) << "one star per first win";

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soak: %d levels won in %.1f s; pool sizes after the first level and at the end:\n", won, seconds);
  for (const auto& [name, size] : PoolSizes(scene())) {
    std::printf("  %-10s %4zu -> %4zu (most in use at once %zu)\n", name.c_str(), first[name], size, peakInUse[name]);
  }
}

}  // namespace
}  // namespace pim
