// Figures for the level editor: the Check of a 13 × 7 board cut into 11 pieces (solver included), with and
// without choosing a storage order, and painting a cell, alone and as a whole frame of a stroke.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "editor/level_editor.h"
#include "editor/level_painting.h"
#include "infra/simple_pool.h"
#include "lib/generator.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "puzzle/board.h"
#include "rules/level_checker.h"
#include "rules/pack_catalogue.h"
#include "rules/solver.h"
#include "scene/editor_scene.h"

namespace {

using namespace pim;

// A sound level of the last classic pack: the 13 × 7 play area, less its bottom corners, cut by the level
// tool's partitioner into 11 pieces, with one solution and room in storage, as a painting of the editor.
Grid2D<int> ElevenPiecePainting() {
  Log::SetConsoleEnabled(false);
  CellGrid mask(kMaxBoardRows, kMaxBoardCols, 1);
  for (int c = 0; c < 3; ++c) {
    mask.Set(kMaxBoardRows - 1, c, 0);
    mask.Set(kMaxBoardRows - 1, kMaxBoardCols - 1 - c, 0);
  }
  Rng rng(11);
  Grid2D<int> painting(LevelEditor::kPaintRows, LevelEditor::kPaintCols, 0);
  for (;;) {
    CellGrid board;
    if (!levelgen::Partition(mask, 11, rng, board)) continue;
    for (int r = 0; r < board.rows; ++r)
      for (int c = 0; c < board.cols; ++c) painting.at(r, c) = board.At(r, c);
    if (CheckLevel(RecordOfPainting(painting, 13, 0), 0, 13).faults.empty()) break;
  }
  Log::SetConsoleEnabled(true);
  return painting;
}

void BM_CheckElevenPieces(benchmark::State& state) {
  const LevelInfo record = RecordOfPainting(ElevenPiecePainting(), 13, 0);
  LevelReport report;
  for (auto _ : state) report = CheckLevel(record, 0, 13, "bench", LevelEditor::kCheckNodeBudget);
  state.counters["faults"] = static_cast<double>(report.faults.size());
  state.counters["nodes"] = static_cast<double>(report.summary.nodes);
}
BENCHMARK(BM_CheckElevenPieces)->Unit(benchmark::kMicrosecond);

// A fresh painting has no storage order yet: the record chooses one among 25 before the check.
void BM_RecordAndCheckElevenPieces(benchmark::State& state) {
  const Grid2D<int> painting = ElevenPiecePainting();
  for (auto _ : state) benchmark::DoNotOptimize(CheckLevel(RecordOfPainting(painting, 13, 0), 0, 13).faults.size());
}
BENCHMARK(BM_RecordAndCheckElevenPieces)->Unit(benchmark::kMicrosecond);

struct EditorBench {
  HeadlessBackend backend{1080, 1920, 1.0 / 60.0};
  Engine engine{backend};
  LevelEditor* editor = nullptr;

  EditorBench() {
    Log::SetConsoleEnabled(false);
    SimplePool::Release();
    auto session = std::make_shared<EditorSession>();
    session->options.levelDir = (std::filesystem::temp_directory_path() / "pimlaro-bench-levels").string();
    BuildEditorScene(engine.scene(), session);
    engine.RunFrames(1);
    editor = LevelEditor::Instance();
  }
  ~EditorBench() {
    SimplePool::Release();
    Log::SetConsoleEnabled(true);
  }
};

void BM_PaintCell(benchmark::State& state) {
  EditorBench bench;
  int k = 0;
  for (auto _ : state) {
    bench.editor->Paint(k % 10, (k / 10) % 20, 1 + k % 11);
    ++k;
  }
}
BENCHMARK(BM_PaintCell)->Unit(benchmark::kNanosecond);

// A frame of a stroke: the held pointer reaches a new cell, which the frame picks and paints.
void BM_PaintStrokeFrame(benchmark::State& state) {
  EditorBench bench;
  Board& board = *bench.editor->mainBoard();
  bench.backend.PressAtWorld(board.GetTilePositionFromBoardPosition(0, 0, 0));
  bench.engine.Step();
  int k = 0;
  for (auto _ : state) {
    // The author takes another colour after each pass over the 200 cells, so every cell the stroke reaches is
    // painted anew; the pick itself is not timed.
    if (k % 200 == 0) {
      state.PauseTiming();
      bench.editor->OnColorSelect(1 + (k / 200) % 11);
      state.ResumeTiming();
    }
    bench.backend.MoveToWorld(board.GetTilePositionFromBoardPosition(k % 10, (k / 10) % 20, 0));
    bench.engine.Step();
    ++k;
  }
}
BENCHMARK(BM_PaintStrokeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
