// Figures for the rewards: the worst frame of game logic while the completion falls, five coins fly and the
// result counts its percentage up, and the scene objects such a stretch creates once the pools are warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "game_scene_bench.h"
#include "puzzle/game_manager.h"
#include "rewards/flyer.h"
#include "rewards/ui_ingame.h"
#include "rewards/ui_panel_result.h"

namespace pim {
namespace {

using Clock = std::chrono::steady_clock;

// An eleven-piece level of the last classic pack, replayed as new each time so the count runs.
constexpr int kPack = 13, kLevel = 0;

GameOptions InLevel() {
  GameOptions options;
  options.level = LevelAddress{0, kPack, kLevel};
  return options;
}

struct RewardBench : GameSceneBench {
  GameManager* game = nullptr;
  UIIngame* hud = nullptr;
  UIPanelResult* result = nullptr;
  int coins = 0;  // in the air as the stretch began

  RewardBench() : GameSceneBench(InLevel()) {
    game = GameManager::Instance();
    hud = static_cast<UIIngame*>(ui->m_Ingame);
    result = static_cast<UIPanelResult*>(ui->m_LevelResult);
    // One stretch warms the pools (ten coins: the result's reward) and the tween and sequence stores.
    Stretch();
    result->Reward();
    engine.RunFrames(120);
  }

  // The level afresh, then its completion, five coins and the count together; the slowest frame in ms.
  double Stretch() {
    store.SetInt("0-13", 0);
    game->ReleaseLevel();
    game->LoadLevel(0, kPack, kLevel);
    game->StartCoroutine(game->OnLevelCompleted());
    hud->Reward();
    result->gameObject().SetActive(true);
    result->RunText();
    double slowest = 0;
    coins = Flyer::InFlight();
    for (int frame = 0; frame < 150; ++frame) {
      const Clock::time_point t0 = Clock::now();
      engine.Step();
      slowest = std::max(slowest, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    result->gameObject().SetActive(false);
    return slowest;
  }
};

void BM_CompletionCoinsAndCountStretch(benchmark::State& state) {
  RewardBench bench;
  std::vector<double> worst;
  const std::uint64_t createdBefore = bench.engine.scene().CreatedCount();
  const long long allocsBefore = bench::Allocations();
  for (auto _ : state) worst.push_back(bench.Stretch());
  const double n = static_cast<double>(state.iterations());
  // The machine is shared: a stretch's worst frame is its own figure, and the middle one of them the bench's,
  // so one preempted frame does not stand for the game's; the slowest of all is shown beside it.
  std::sort(worst.begin(), worst.end());
  state.counters["worst_frame_us"] = worst[worst.size() / 2];
  state.counters["slowest_frame_us"] = worst.back();
  state.counters["coins_in_flight"] = bench.coins;
  state.counters["completing"] = bench.game->completing() ? 1 : 0;
  state.counters["objects_created/stretch"] = static_cast<double>(bench.engine.scene().CreatedCount() - createdBefore) / n;
  state.counters["allocs/stretch"] = static_cast<double>(bench::Allocations() - allocsBefore) / n;
}
BENCHMARK(BM_CompletionCoinsAndCountStretch)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace pim

BENCHMARK_MAIN();
