// The exact-cover solver against a dancing-links reference on the same boards: random cuttings of
// 96–128 cells into 16–20 pieces made by the level tool's partitioner from a fixed seed, and one board
// as large as the editor paints. Prints the time per search of each and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "dancing_links.h"
#include "lib/generator.h"
#include "rules/solver.h"

namespace {

using pim::CellGrid;

// A connected outline grown cell by cell through shared edges from the middle of a wide grid.
CellGrid Blob(int cells, pim::Rng& rng) {
  CellGrid g(14, 28, 0);
  std::vector<pim::Cell> grown{{7, 14}};
  g.Set(7, 14, 1);
  while (static_cast<int>(grown.size()) < cells) {
    const pim::Cell from = grown[rng.Below(static_cast<uint32_t>(grown.size()))];
    const pim::Cell to = pim::EdgeNeighbours(from.first, from.second)[rng.Below(3)];
    if (!g.Inside(to.first, to.second) || g.At(to.first, to.second) != 0) continue;
    g.Set(to.first, to.second, 1);
    grown.push_back(to);
  }
  return g;
}

const std::vector<CellGrid>& RandomCuttings() {
  static const std::vector<CellGrid> boards = [] {
    std::vector<CellGrid> out;
    pim::Rng rng(2024);
    while (out.size() < 44) {
      const int cells = rng.Range(96, 129), pieces = rng.Range(16, 21);
      CellGrid board;
      if (pim::levelgen::Partition(Blob(cells, rng), pieces, rng, board)) out.push_back(board);
    }
    return out;
  }();
  return boards;
}

// The editor's whole painting board cut into 30 pieces: a search of some 180,000 nodes.
const CellGrid& FullPaintingBoard() {
  static const CellGrid board = [] {
    pim::Rng rng(7);
    CellGrid out;
    while (!pim::levelgen::Partition(CellGrid(10, 20, 1), 30, rng, out)) {
    }
    return out;
  }();
  return board;
}

// Board to answer: each solver builds its own structures, then counts to a second solution.
int64_t SolveWithSolver(const CellGrid& board) { return pim::Solver(board).Solve(2).nodes; }
int64_t SolveWithDancingLinks(const CellGrid& board) { return pim::bench::DancingLinks(board).Solve(2).nodes; }

template <int64_t (*Solve)(const CellGrid&)>
void BM_RandomCuttings(benchmark::State& state) {
  int64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const CellGrid& board : RandomCuttings()) nodes += Solve(board);
  }
  state.counters["boards"] = static_cast<double>(RandomCuttings().size());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_RandomCuttings<SolveWithSolver>)->Name("BM_SolverRandomCuttings")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomCuttings<SolveWithDancingLinks>)->Name("BM_DancingLinksRandomCuttings")->Unit(benchmark::kMillisecond);

template <int64_t (*Solve)(const CellGrid&)>
void BM_FullPaintingBoard(benchmark::State& state) {
  int64_t nodes = 0;
  for (auto _ : state) nodes = Solve(FullPaintingBoard());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_FullPaintingBoard<SolveWithSolver>)->Name("BM_SolverFullPaintingBoard")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaintingBoard<SolveWithDancingLinks>)
    ->Name("BM_DancingLinksFullPaintingBoard")
    ->Unit(benchmark::kMillisecond);

// Best of several rounds over every board, in seconds per search.
double SecondsPerSearch(int64_t (*solve)(const CellGrid&), const std::vector<CellGrid>& boards) {
  double best = 1e30;
  for (int round = 0; round < 15; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (const CellGrid& board : boards) benchmark::DoNotOptimize(solve(board));
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best / static_cast<double>(boards.size());
}

void PrintRatio() {
  const std::vector<CellGrid>& boards = RandomCuttings();
  bool sameTrees = true;
  for (const CellGrid& board : boards) {
    const pim::SolveResult ours = pim::Solver(board).Solve(2);
    const pim::bench::DancingLinks::Result reference = pim::bench::DancingLinks(board).Solve(2);
    sameTrees = sameTrees && ours.nodes == reference.nodes && ours.solutions == reference.solutions &&
                ours.branchPoints == reference.branchPoints;
  }
  const double ours = SecondsPerSearch(SolveWithSolver, boards);
  const double reference = SecondsPerSearch(SolveWithDancingLinks, boards);
  std::printf("random cuttings: %zu boards of 96-128 cells in 16-20 pieces, same search trees: %s\n", boards.size(),
              sameTrees ? "yes" : "NO");
  std::printf("per search: solver %.1f us, dancing links %.1f us, solver / dancing links = %.2f\n", ours * 1e6,
              reference * 1e6, ours / reference);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio();
  return 0;
}
