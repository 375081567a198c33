// The reward flight: burst, hang, dive, back to the pool, then the callback; coins drawn above the canvases.
#include "rewards/flyer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "infra/simple_pool.h"
#include "platform/base/random.h"
#include "platform/core/scene.h"
#include "platform/flow/time.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "rewards/reward_coin_layer.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

// Launches pooled coins at a fixed 60 frames a second and checks when and where they land, that
// each pays once, and what the overlay draws meanwhile. A launch takes a coin from the pool,
// places it and starts its flight; landing returns it to the pool and then runs the callback,
// which counts into the test's own variable. The pool is static and outlasts a scene, so the
// fixture empties it both before and after each test.
class FlyerTest : public test::EngineTest {
 protected:
  FlyerTest() : EngineTest(1.0 / 60.0) {
    SimplePool::Release();
    scene().CreateObject("Main Camera")->AddComponent<Camera>();
    coinSprite.size = {0.9f, 0.9f};
    const Sprite* sprite = &coinSprite;
    // The factory captures only a pointer to the sprite, and coins made later, when the pool
    // grows, use it too. The sprite must therefore stay alive as long as any pooled coin; as a
    // fixture member it outlives the destructor's cleanup.
    coinTemplate = Template("Reward", [sprite](Scene& s) {
      GameObject* go = s.CreateObject("Reward");
      SpriteRenderer* sr = go->AddComponent<SpriteRenderer>(sprite);
      sr->SetEnabled(false);
      go->AddComponent<Flyer>()->m_Renderer = sr;
      return go;
    });
    SimplePool::Preload(coinTemplate, 5, "Reward");
  }
  ~FlyerTest() override {
    scene().DestroyAll(true);
    SimplePool::Release();
  }

  // The callback keeps the raw pointer until the coin lands, so the counter passed in must outlive
  // the flight.
  Flyer* Launch(Vec3 from, Vec3 target, int* landed, bool rotate = true, float range = Flyer::kRange) {
    GameObject* coin = SimplePool::Spawn("Reward", {});
    coin->transform().SetPosition(from);
    Flyer* flyer = coin->GetComponent<Flyer>();
    flyer->FlyToTargetEXP(target, [landed] { ++*landed; }, rotate, -1, 0.5f, range, Flyer::kFlyTime1);
    return flyer;
  }

  Sprite coinSprite;
  Template coinTemplate;
};

TEST_F(FlyerTest, ACoinLandsOnTheTargetTakenAtLaunchReturnsToItsPoolAndThenPays) {
  Random::InitState(11);
  int landed = 0;
  GameObject* target = scene().CreateObject("Target");
  target->transform().SetPosition({3, 8, 0});
  Flyer* flyer = Launch({0, 0, 0}, target->transform().position(), &landed);
  target->transform().SetPosition({-3, -8, 0});  // not followed
  const double start = Time::timeAsDouble();
  ASSERT_TRUE(engine.RunUntil([&] { return landed == 1; }, 200));
  const double took = Time::timeAsDouble() - start;
  EXPECT_GE(took, 0.8 - 1e-6);
  // The hang and dive make 0.8 s, the scatter adds at most sqrt(8) / 4, about 0.71 s, and two
  // frames of slack bring the limit to roughly 1.54 s. That is some 93 frames, well inside the 200
  // allowed above.
  EXPECT_LE(took, 0.3 + 0.5 + std::sqrt(8.0) / 4 + 2.0 / 60);
  EXPECT_FALSE(flyer->gameObject().activeSelf()) << "back in the pool before the callback";
  EXPECT_EQ(SimplePool::IdleCount("Reward"), 5u);
  EXPECT_EQ(flyer->transform().position(), (Vec3{3, 8, 0}));
  EXPECT_EQ(Flyer::InFlight(), 0);
  Frames(60);
  EXPECT_EQ(landed, 1) << "once";
}

TEST_F(FlyerTest, WithNoRangeTheCoinDivesRightAfterTheHangAndWithoutRotateItNeverTurns) {
  int landed = 0;
  Flyer* flyer = Launch({1, 1, 0}, {0, 5, 0}, &landed, false, 0);
  float turned = 0;
  int frames = 0;
  while (landed == 0 && frames < 100) {
    Frames(1);
    ++frames;
    if (flyer->gameObject().activeSelf()) turned = std::max(turned, std::fabs(flyer->transform().localEulerAngles().z));
    // Frame 17 is at about 0.283 s, just short of the 0.3 s hang, so the coin must not have left
    // its start yet.
    if (frames == 17) {
      EXPECT_EQ(flyer->transform().position(), (Vec3{1, 1, 0})) << "still hanging";
    }
  }
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(frames, 48, 1) << "0.3 s hang and a 0.5 s dive";
  EXPECT_EQ(turned, 0.0f);
}

TEST_F(FlyerTest, TenCoinsFromAPoolOfFiveAllFlyAndAllPayAndTheLayerDrawsEachOnTop) {
  int landed = 0;
  for (int i = 0; i < 10; ++i) Launch({0, 0, 0}, {2, 7, 0}, &landed);
  EXPECT_EQ(Flyer::InFlight(), 10);
  Frames(1);
  RewardCoinLayer* layer = scene().CreateObject("Layer")->AddComponent<RewardCoinLayer>();
  DrawList list;
  layer->DrawOverlay(list, 1080, 1920);
  EXPECT_EQ(list.vertices().size(), 10u * 4) << "one quad per coin out of its pool";
  ASSERT_TRUE(engine.RunUntil([&] { return landed == 10; }, 200));
  EXPECT_EQ(SimplePool::IdleCount("Reward"), 10u) << "the pool grew and kept them";
  // Emptying the list first means that any vertex found afterwards comes from the second draw,
  // when all ten coins are back in the pool.
  list.Clear();
  layer->DrawOverlay(list, 1080, 1920);
  EXPECT_TRUE(list.vertices().empty());
}

}  // namespace
}  // namespace pim
