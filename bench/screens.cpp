// Figures for the screens: the frames of a masked screen change, the first opening of pack selection (18
// tiles) and of level selection (80 buttons), and the objects a second showing creates (none, we hope).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "game_scene_bench.h"
#include "screens/ui_level_select.h"
#include "screens/ui_package_select.h"

namespace pim {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game scene of a returning player, on its main menu.
struct GameBench : GameSceneBench {
  // Steps until the change has run and the mask is open again; returns the slowest frame.
  double RunChange() {
    double slowest = 0;
    for (int frame = 0; frame < 90; ++frame) {
      const Clock::time_point t0 = Clock::now();
      engine.Step();
      slowest = std::max(slowest, Ms(Clock::now() - t0));
    }
    return slowest;
  }
};

void BM_MaskedChange(benchmark::State& state) {
  GameBench bench;
  double slowest = 0;
  int frames = 0;
  for (auto _ : state) {
    bench.ui->OnPlay();
    slowest = std::max(slowest, bench.RunChange());
    bench.ui->OnBackPackageSelect();
    slowest = std::max(slowest, bench.RunChange());
    frames += 180;
  }
  state.counters["slowest frame ms"] = slowest;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_MaskedChange)->Unit(benchmark::kMillisecond)->Iterations(5);

// Building the tiles and buttons the first time each screen is needed.
void BM_FirstOpening(benchmark::State& state) {
  double packs = 0, levels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<GameBench>();
    state.ResumeTiming();
    Clock::time_point t0 = Clock::now();
    bench->ui->m_PackageSelect->CreateFirstTime();
    packs += Ms(Clock::now() - t0);
    t0 = Clock::now();
    bench->ui->m_LevelSelect->SetPackage(0, 0);
    levels += Ms(Clock::now() - t0);
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["pack selection ms"] = packs / n;
  state.counters["level selection ms"] = levels / n;
}
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

// Menu → packs → levels → packs → menu, twice: the second round should make nothing new.
void BM_SecondShowing(benchmark::State& state) {
  GameBench bench;
  auto round = [&] {
    bench.ui->OnPlay();
    bench.RunChange();
    bench.ui->OnPackageSelect(0, 0);
    bench.RunChange();
    bench.ui->OnBackLevelSelect();
    bench.RunChange();
    bench.ui->OnBackPackageSelect();
    bench.RunChange();
  };
  round();
  std::uint64_t made = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench.engine.scene().CreatedCount();
    round();
    made += bench.engine.scene().CreatedCount() - before;
  }
  state.counters["objects made per round"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SecondShowing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pim

BENCHMARK_MAIN();
