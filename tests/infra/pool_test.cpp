// Object pools, the wait cache and the singleton accessor.
#include "infra/simple_pool.h"
#include "infra/singleton.h"
#include "infra/yielders.h"
#include "platform/base/log.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

// Pools are reached by name through static calls and outlive a scene, so each test releases them
// before it starts and again when it ends, while the template they were given still exists.
class PoolTest : public test::EngineTest {
 protected:
  void SetUp() override { SimplePool::Release(); }
  void TearDown() override { SimplePool::Release(); }
  Template tile{"Tile", [](Scene& s) { return s.CreateObject("Tile"); }};
};

TEST_F(PoolTest, PreloadCreatesNumberedIdleObjectsOnce) {
  std::uint64_t before = scene().CreatedCount();
  SimplePool::Preload(tile, 100, "Tile");
  EXPECT_EQ(scene().CreatedCount() - before, 100u);
  EXPECT_EQ(SimplePool::IdleCount("Tile"), 100u);
  // The search has to include inactive objects, since idle ones are switched off. The closing
  // bracket keeps "Tile (10)" and "Tile (100)" from matching.
  EXPECT_NE(scene().FindObjectOfType<PoolMember>(true)->gameObject().name().find("Tile (1)"), std::string::npos);
  bool allInactive = true;
  for (GameObject* o : scene().RootObjects()) allInactive &= !o->activeSelf();
  EXPECT_TRUE(allInactive);
  // Asks for 100 with 100 already idle, so the count of created objects must stay where it was.
  SimplePool::Preload(tile, 100, "Tile");
  EXPECT_EQ(scene().CreatedCount() - before, 100u) << "a warm pool creates nothing";
}

TEST_F(PoolTest, SpawnReusesTheLastReturnedObject) {
  SimplePool::Init(&tile, 3, "Tile");
  GameObject* a = SimplePool::Spawn("Tile", {});
  GameObject* b = SimplePool::Spawn("Tile", {});
  GameObject* c = SimplePool::Spawn("Tile", {1, 2, 0});
  EXPECT_EQ(c->transform().position(), Vec3(1, 2, 0));
  SimplePool::Despawn(a);
  SimplePool::Despawn(c);
  // The returns go a, c, b, so b is on top and comes out next, switched on again and moved to the
  // new position.
  SimplePool::Despawn(b);
  GameObject* again = SimplePool::Spawn("Tile", {5, 0, 0});
  EXPECT_EQ(again, b);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), Vec3(5, 0, 0));
}

TEST_F(PoolTest, DestroyedIdleObjectsAreReplacedAndNumberingContinues) {
  SimplePool::Preload(tile, 2, "Tile");
  engine.RegisterScene("Other", [](Scene&) {});
  engine.LoadScene("Other");  // the idle objects die with the old scene
  GameObject* fresh = SimplePool::Spawn("Tile", {});
  ASSERT_NE(fresh, nullptr);
  // Numbers 1 and 2 went to the preloaded pair; the count carries on although both are gone.
  EXPECT_EQ(fresh->name(), "Tile (3)");
}

// Pools outlive scenes. A pool its owner registered is theirs while they live; once they have gone with their
// scene, the next registration builds from its own template, not from one made over the old scene's artwork.
TEST_F(PoolTest, APoolWhoseOwnerWentStartsAfreshFromTheNextTemplate) {
  Template other{"Other", [](Scene& s) { return s.CreateObject("Other"); }};
  GameObject* owner = scene().CreateObject("owner");
  SimplePool::Preload(tile, 2, "Tile", owner);
  // The first owner is still alive, so this registration does not replace the template.
  SimplePool::Preload(other, 2, "Tile", scene().CreateObject("second"));
  GameObject* kept = SimplePool::Spawn("Tile", {});
  EXPECT_EQ(kept->name().rfind("Tile (", 0), 0u) << "its owner lives: the first template stays";

  scene().Destroy(owner);
  // Destruction completes during a frame, so the owner has to be gone before the next
  // registration.
  Frames(1);
  SimplePool::Preload(other, 2, "Tile", scene().CreateObject("third"));
  GameObject* fresh = SimplePool::Spawn("Tile", {});
  EXPECT_EQ(fresh->name().rfind("Other (", 0), 0u) << fresh->name();
  // A weak reference lets the test ask whether the object is gone without touching freed memory.
  Weak<GameObject> old(kept);
  SimplePool::Despawn(kept);  // made under the registration before: not taken back
  Frames(1);
  EXPECT_FALSE(old);
  // The third registration made two and one was spawned as fresh, which leaves one; taking kept
  // back would have made it two.
  EXPECT_EQ(SimplePool::IdleCount("Tile"), 1u);
}

TEST_F(PoolTest, ForeignReleasedAndDoubleReturnsAreHandled) {
  GameObject* stranger = scene().CreateObject("stranger");
  Weak<GameObject> weakStranger(stranger);
  SimplePool::Despawn(stranger);
  SimplePool::Init(&tile, 1, "Tile");
  GameObject* t = SimplePool::Spawn("Tile", {});
  SimplePool::Despawn(t);
  CaptureLogSink log;
  SimplePool::Despawn(t);
  // Had the second return been accepted, the count would be 2 and two spawns could hand out the
  // same object.
  EXPECT_EQ(SimplePool::IdleCount("Tile"), 1u) << "a second return is refused";
  EXPECT_TRUE(log.ContainsError("twice"));
  EXPECT_EQ(SimplePool::Spawn("Nope", {}), nullptr);
  EXPECT_TRUE(log.ContainsError("No pool named Nope"));

  GameObject* live = SimplePool::Spawn("Tile", {});
  SimplePool::Release();
  Weak<GameObject> weakLive(live);
  SimplePool::Despawn(live);  // its pool is gone: destroyed like a foreign object
  // One frame carries out both pending destructions, the stranger's and the live tile's.
  Frames(1);
  EXPECT_FALSE(weakStranger);
  EXPECT_FALSE(weakLive);
}

TEST(YieldersTest, CachesExactDurations) {
  // Compares addresses, not values: equal durations must share one cached object, and 0.31 must
  // get its own.
  EXPECT_EQ(&Yielders::Get(0.3f), &Yielders::Get(0.3f));
  EXPECT_NE(&Yielders::Get(0.3f), &Yielders::Get(0.31f));
  EXPECT_FLOAT_EQ(Yielders::ExplosionStep().seconds, 0.05f);
}

class Manager : public Singleton<Manager> {};

TEST_F(PoolTest, SingletonFindsTheManagerAgainAfterItWasReplaced) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  Manager* first = scene().CreateObject("m")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  scene().Destroy(&first->gameObject());
  // Without this frame the first manager might still be found; afterwards the accessor must return
  // the new one, not a remembered pointer.
  Frames(1);
  Manager* second = scene().CreateObject("m2")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), second);
}

}  // namespace
}  // namespace pim
