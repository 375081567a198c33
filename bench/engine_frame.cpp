// Figures for the engine core: a busy frame, pool round trips, event triggers and tearing down a board.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <cmath>

#include "infra/event_manager.h"
#include "infra/simple_pool.h"
#include "infra/yielders.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace pim {
namespace {

// Sets up a scene of known size for each benchmark and times one engine operation on it. Spinner
// and Waiting are the artificial load: a transform written on each update and a sequence that
// keeps waiting. Each benchmark has its own backend and engine, but the pools and the allocation
// counter are reached through static calls and outlive a run. That is why the pools are emptied
// around their use and allocations are taken as a difference.
class Spinner : public Component {
 public:
  void Update() override {
    Vec3 e = transform().localEulerAngles();
    e.z += 1.0f;
    transform().SetLocalEulerAngles(e);
  }
};

Coroutine Waiting() {
  // The loop has no exit, so a sequence doesn't finish by itself and thin out the load during a
  // long run.
  for (;;) co_await Yielders::Get(0.5f);
}

// 1,000 active objects with an Update each, 200 running tweens, 200 waiting sequences.
void BM_BusyFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend;
  Engine engine(backend);
  Scene& scene = engine.scene();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = scene.CreateObject("o");
    o->AddComponent<Spinner>();
    objects.push_back(o);
  }
  // Tweens go to objects 0 to 199 and sequences to 500 to 699, so no object carries both.
  for (int i = 0; i < 200; ++i) {
    Tweens::Move(objects[static_cast<std::size_t>(i)], {1, 1, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    objects[static_cast<std::size_t>(500 + i)]->GetComponent<Spinner>()->StartCoroutine(Waiting());
  }
  // The first frames run before the counter is read, which keeps their start-up allocations out of
  // the average.
  engine.RunFrames(3);
  const long long before = bench::Allocations();
  for (auto _ : state) engine.Step();
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
  state.counters["sequences"] = static_cast<double>(engine.coroutines().RunningCount());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_PoolSpawnDespawn(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend;
  Engine engine(backend);
  // Each pooled tile is two objects, a parent and its Glow child, so a round trip handles a small
  // hierarchy.
  Template tile("Tile", [](Scene& s) {
    GameObject* o = s.CreateObject("Tile");
    s.CreateObject("Glow", &o->transform());
    return o;
  });
  SimplePool::Release();
  SimplePool::Preload(tile, 10, "Tile");
  for (auto _ : state) {
    GameObject* o = SimplePool::Spawn("Tile", {1, 2, 0});
    SimplePool::Despawn(o);
  }
  // Emptied here while the engine and the template still exist; both are destroyed when the
  // function ends.
  SimplePool::Release();
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kNanosecond);

void BM_EventTriggerFourListeners(benchmark::State& state) {
  HeadlessBackend backend;
  Engine engine(backend);
  engine.scene().CreateObject("Events")->AddComponent<EventManager>();
  int calls = 0;
  // Declared after calls, so the subscriptions are destroyed before the counter their callbacks
  // refer to.
  std::vector<Subscription> listeners;
  for (int i = 0; i < 4; ++i) listeners.push_back(EventManager::Listen(events::kCoinChanged, [&calls] { ++calls; }));
  for (auto _ : state) EventManager::TriggerEvent(events::kCoinChanged);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_EventTriggerFourListeners)->Unit(benchmark::kNanosecond);

// A side × side board of cells, each with a component and a child with another: the cost of destroying it,
// per object, should not grow with the side.
void BM_TeardownBoard(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend;
  Engine engine(backend);
  Scene& scene = engine.scene();
  const int side = static_cast<int>(state.range(0));
  // These stay outside the board and survive each teardown, so the board is destroyed in a scene
  // that holds other objects.
  for (int i = 0; i < 200; ++i) scene.CreateObject("Bystander")->AddComponent<Spinner>();
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* board = scene.CreateObject("Board");
    for (int i = 0; i < side * side; ++i) {
      GameObject* cell = scene.CreateObject("Cell", &board->transform());
      cell->AddComponent<Spinner>();
      scene.CreateObject("Glow", &cell->transform())->AddComponent<Spinner>();
    }
    engine.Step();
    state.ResumeTiming();
    // Destroy and the flush are timed together, so the figure covers the teardown wherever the
    // work falls between them.
    scene.Destroy(board);
    scene.FlushDestroys();
  }
  // The board itself plus a cell and a Glow for each square: side 16 gives 1 + 2 × 256 = 513.
  state.counters["objects"] = 1 + 2.0 * side * side;
  // The inverted rate is time divided by objects destroyed: 100 passes of 513 objects in 0.0513 s
  // come to 1 µs each.
  state.counters["per object"] = benchmark::Counter((1 + 2.0 * side * side) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TeardownBoard)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pim

BENCHMARK_MAIN();
