// Figures for the level tool: solving every packaged level, and generating one pack.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lib/generator.h"
#include "rules/level_checker.h"
#include "rules/level_file.h"
#include "rules/solver.h"

namespace {

std::vector<pim::CellGrid> LoadAll() {
  std::vector<pim::CellGrid> boards;
  for (const pim::levelgen::PackPlan& plan : pim::levelgen::AllPacks())
    for (int level = 0; level < pim::levelgen::kLevelsPerPack; ++level) {
      std::string text;
      pim::LevelInfo file;
      std::vector<std::string> faults;
      const std::string path = "resources/level/" + pim::LevelName(plan.group, plan.pack, level) + ".json";
      if (pim::ReadText(path, text) && pim::ParseLevel(text, file, faults))
        boards.push_back(pim::TrimmedBoard(file));
    }
  return boards;
}

// Every shipped level solved with the uniqueness search (stops at a second solution).
void BM_SolveAllShippedLevels(benchmark::State& state) {
  const std::vector<pim::CellGrid> boards = LoadAll();
  int64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const pim::CellGrid& board : boards) {
      pim::Solver solver(board);
      const pim::SolveResult result = solver.Solve(2);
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
