// Figures for play: loading and releasing an 11-piece level, a frame while dragging, a whole move (lift,
// carry, snap and settle), a frame of the fall.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include "infra/simple_pool.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "puzzle/block.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "scene/play_scene.h"

namespace {

using namespace pim;

// A packaged level of the last classic pack: eleven pieces on a 13 × 6 board.
constexpr int kPack = 13, kLevel = 0;

struct PlayBench {
  HeadlessBackend backend{1080, 1920, 1.0 / 60.0};
  Engine engine{backend};
  GameManager* game = nullptr;

  PlayBench() {
    Log::SetConsoleEnabled(false);
    SimplePool::Release();
    PlayOptions options;
    BuildPlayScene(engine.scene(), options);
    engine.RunFrames(1);
    game = GameManager::Instance();
    // The first level grows the pools to what an 11-piece level needs.
    game->PrepareToPlay();
    game->LoadLevel(0, kPack, kLevel);
    game->ReleaseLevel();
  }
  ~PlayBench() { Log::SetConsoleEnabled(true); }
};

void BM_LoadAndReleaseLevel(benchmark::State& state) {
  PlayBench play;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    play.game->LoadLevel(0, kPack, kLevel);
    play.game->ReleaseLevel();
  }
  state.counters["pieces"] = 11;
  state.counters["allocs/load"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadAndReleaseLevel)->Unit(benchmark::kMicrosecond);

// The part of a load that reads and parses the level file.
void BM_ReadLevelRecord(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (auto _ : state) benchmark::DoNotOptimize(LevelInfo::GetLevelInfo(0, kPack, kLevel));
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ReadLevelRecord)->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state) {
  PlayBench play;
  play.game->LoadLevel(0, kPack, kLevel);
  Block* piece = play.game->blocks()[0];
  play.backend.PressAtWorld(piece->transform().position());
  play.engine.Step();
  float x = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    x = x > 3 ? -3 : x + 0.05f;
    play.backend.MoveToWorld({x, 2, 0});
    play.engine.Step();
  }
  state.counters["dragging"] = play.game->dragging() ? 1 : 0;
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// Lifts a piece off its solution place and drops it back: three frames of input and the settle after.
void BM_PickUpAndSnapMove(benchmark::State& state) {
  PlayBench play;
  play.game->LoadLevel(0, kPack, kLevel);
  Block* piece = play.game->blocks()[0];
  const Vec3 solution = piece->hint->GetTopLeftPos();
  const Vec3 drop = solution - piece->m_TopLeftDelta - Vec3{0, 1, 0};
  auto move = [&] {
    play.backend.PressAtWorld(piece->Center());
    play.engine.Step();
    play.backend.MoveToWorld(drop);
    play.engine.Step();
    play.backend.ReleaseAtWorld(drop);
    for (int f = 0; f < 10; ++f) play.engine.Step();
  };
  move();  // the first move warms the tween store
  const long long before = bench::Allocations();
  for (auto _ : state) move();
  state.counters["placed"] = play.game->pieceView(0).placed ? 1 : 0;
  state.counters["allocs/move"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PickUpAndSnapMove)->Unit(benchmark::kMicrosecond);

void BM_CompletionFallFrame(benchmark::State& state) {
  PlayBench play;
  play.game->LoadLevel(0, kPack, kLevel);
  play.game->StartCoroutine(play.game->OnLevelCompleted());
  Tile* tile = nullptr;
  for (Block* b : play.game->blocks())
    for (int i = 0; i < b->m_Tile.rows() && !tile; ++i)
      for (int j = 0; j < b->m_Tile.cols() && !tile; ++j) tile = b->m_Tile.at(i, j);
  play.engine.RunUntil([&] { return tile->isDropping; }, 1000);
  const long long before = bench::Allocations();
  for (auto _ : state) play.engine.Step();
  state.counters["falling"] = tile->isDropping ? 1 : 0;
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CompletionFallFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
