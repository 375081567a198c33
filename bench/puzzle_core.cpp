// Figures for the puzzle core: storage layout of a full level, cutting, and the contact-free fit test.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/level_cutter.h"
#include "rules/storage_layout.h"
#include "rules/tri_grid.h"

namespace {

using namespace pim;

// Eleven pieces of five or six cells, as in the largest classic packs.
struct Level {
  std::vector<PieceShape> pieces;
  // Both run parallel to pieces: entry k belongs to piece k, with color k + 1 and index k.
  std::vector<int> colors, index;
  Level() {
    for (int k = 0; k < 11; ++k) {
      // Even k gives a strip of five cells, odd k two rows of three: 6 × 5 + 5 × 6 = 60 cells.
      if (k % 2 == 0)
        pieces.push_back(PieceShape::FromCells({0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}, k + 1));
      else
        pieces.push_back(PieceShape::FromCells({0, 0, 0, 1, 1, 1}, {0, 1, 2, 0, 1, 2}, k + 1));
      colors.push_back(k + 1);
      index.push_back(k);
    }
  }
};

void BM_LayoutStorage11Pieces(benchmark::State& state) {
  Level level;
  int unplaced = 0;
  for (auto _ : state) {
    StorageLayout layout = LayoutStorage(level.pieces, level.colors, level.index, 32, 5.4f);
    // The layout dies with each pass, so its count is copied out for the counter, which shows the
    // last pass.
    unplaced = layout.unplaced;
    benchmark::DoNotOptimize(layout);
  }
  state.counters["unplaced"] = unplaced;
}
BENCHMARK(BM_LayoutStorage11Pieces);

void BM_CutPieces13x6(benchmark::State& state) {
  std::vector<int> cells(13 * 6);
  // Ids 1 to 12 in blocks two rows by four columns, the last block of each band one column wide: r
  // = 3, c = 12 gives 1 + 4 + 3 = 8.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 13; ++c) cells[static_cast<std::size_t>(r * 13 + c)] = 1 + (r / 2) * 4 + c / 4;
  TriGrid board;
  board.LoadCells(13, 6, cells);
  for (auto _ : state) benchmark::DoNotOptimize(CutPieces(board));
}
BENCHMARK(BM_CutPieces13x6);

void BM_IsFitNoAdjactentScan(benchmark::State& state) {
  TriGrid grid;
  grid.SetBoardSize(9, 32);
  grid.ResetFillMap();
  PieceShape piece = PieceShape::FromCells({0, 0, 0, 1, 1, 1}, {0, 1, 2, 0, 1, 2}, 1);
  grid.BlockIn(piece, 7, 10);
  for (auto _ : state) {
    int fits = 0;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 32; ++c) fits += grid.IsFitNoAdjactent(piece, r, c);
    benchmark::DoNotOptimize(fits);
  }
  // Each pass tests 9 × 32 = 288 positions, so the rate is per position, not per scan.
  state.SetItemsProcessed(state.iterations() * 9 * 32);
}
BENCHMARK(BM_IsFitNoAdjactentScan);

}  // namespace

BENCHMARK_MAIN();
