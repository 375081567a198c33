// Figures for the level tool: solving every packaged level, and generating one pack.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lib/checker.h"
#include "lib/generator.h"
#include "lib/level_file.h"
#include "lib/solver.h"

namespace {

std::vector<pim::levelgen::Grid> LoadAll() {
  std::vector<pim::levelgen::Grid> boards;
  for (const pim::levelgen::PackPlan& plan : pim::levelgen::AllPacks())
    for (int level = 0; level < pim::levelgen::kLevelsPerPack; ++level) {
      std::string text;
      pim::LevelInfo file;
      std::vector<std::string> faults;
      const std::string path = "resources/level/" + pim::levelgen::LevelName(plan.group, plan.pack, level) + ".json";
      if (pim::levelgen::ReadText(path, text) && pim::levelgen::ParseLevel(text, file, faults))
        boards.push_back(pim::levelgen::TrimmedBoard(file));
    }
  return boards;
}

// Every shipped level solved with the uniqueness search (stops at a second solution).
void BM_SolveAllShippedLevels(benchmark::State& state) {
  const std::vector<pim::levelgen::Grid> boards = LoadAll();
  int64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const pim::levelgen::Grid& board : boards) {
      pim::levelgen::Solver solver(board);
      const pim::levelgen::SolveResult result = solver.Solve(2);
      nodes += result.nodes;
      benchmark::DoNotOptimize(result.solutions);
    }
  }
  state.counters["levels"] = static_cast<double>(boards.size());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveAllShippedLevels)->Unit(benchmark::kMillisecond);

// One classic pack of the hardest kind, on one thread.
void BM_GenerateHardestPackOneThread(benchmark::State& state) {
  const std::vector<pim::levelgen::PackPlan> plans = {*pim::levelgen::FindPack(0, 13)};
  for (auto _ : state) benchmark::DoNotOptimize(pim::levelgen::Generator(2024).MakePacks(plans, 1).size());
}
BENCHMARK(BM_GenerateHardestPackOneThread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
