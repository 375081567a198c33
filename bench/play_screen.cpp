// Figures for the play screen as a player has it: the whole game, headless at 1080 × 1920 over a data folder
// of its own, each frame's picture built and compared as a window's is. A frame at rest, a frame of a drag and
// the frames of a win, each with the heap allocations it makes once the pools are warm; and a frame of the main
// menu beside them.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"

#include "app/app.h"
#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "puzzle/block.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "screens/ui_manager.h"

namespace pim {
namespace {

// The last classic pack: eleven pieces on a 13 × 6 board at its first level.
constexpr const char* kLevel = "0-13-0";

// A returning player's game in a level, frames run as the program runs them.
struct GameRun {
  EngineContext context;  // first: the run's clock, pools and store go with it
  std::string dir;
  std::unique_ptr<App> app;
  GameManager* game = nullptr;

  // In that level, or at the main menu without one.
  explicit GameRun(const char* level = kLevel) {
    Log::SetConsoleEnabled(false);
    std::string pattern = "/tmp/pimlaro-bench-XXXXXX";
    if (mkdtemp(pattern.data())) dir = pattern;
    std::string error;
    // The first launch's guided level is behind this player.
    if (auto first = CommandLine::Parse({"--headless", "--data", dir, "--frames", "2"}, error)) {
      EngineContext launch;
      App(*first).Run();
    }
    std::vector<std::string> args{"--headless", "--data", dir, "--frames", "1000000"};
    if (level) args.insert(args.end(), {"--level", level});
    auto options = CommandLine::Parse(args, error);
    if (!options) return;
    app = std::make_unique<App>(*options);
    if (!app->Start()) return;
    app->headless()->CountPresents(true);
    game = GameManager::Instance();
    Frames(120);
  }
  ~GameRun() {
    if (app) app->Finish();
    app.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    Log::SetConsoleEnabled(true);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool ok() const { return game && !game->blocks().empty(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  HeadlessBackend& pointer() { return *app->headless(); }

  // Where a piece can be taken: one of its own tiles.
  static Vec3 Grip(const Block& b) {
    const Tile* tile = b.m_Tile.at(b.m_Height - 1, 0);
    return tile ? tile->transform().position() : b.transform().position();
  }
  // Carries piece i to its place and lets go, as a player's finger would; each frame through onFrame.
  template <typename OnFrame>
  void Place(std::size_t i, OnFrame onFrame) {
    Block* b = game->blocks()[i];
    const Vec3 to = b->hint->GetTopLeftPos() - b->m_TopLeftDelta - Vec3{0, 1, 0};
    pointer().PressAtWorld(Grip(*b));
    onFrame();
    for (int step = 1; step <= 10; ++step) {
      pointer().MoveToWorld(to + Vec3{0, -0.3f * static_cast<float>(10 - step), 0});
      onFrame();
    }
    pointer().ReleaseAtWorld(to);
    onFrame();
  }
};

void SkipUnlessPlaying(benchmark::State& state, const GameRun& run) {
  if (!run.ok()) state.SkipWithError("the game did not start in a level");
}

// Frames of a screen left alone once it has settled, with what they allocate and present.
void FramesUntouched(benchmark::State& state, GameRun& run) {
  run.Frames(600);
  const long long presents = run.pointer().presents();
  const long long before = bench::Allocations();
  for (auto _ : state) run.app->Frame();
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / n;
  state.counters["presented/frame"] = static_cast<double>(run.pointer().presents() - presents) / n;
}

// A level on screen, nothing touched and nothing moving.
void BM_PlayScreenAtRest(benchmark::State& state) {
  GameRun run;
  SkipUnlessPlaying(state, run);
  if (!run.ok()) return;
  FramesUntouched(state, run);
}
BENCHMARK(BM_PlayScreenAtRest)->Unit(benchmark::kMicrosecond);

// The main menu a returning player opens the game on, nothing touched.
void BM_MainMenuFrame(benchmark::State& state) {
  GameRun run(nullptr);
  if (!run.app || UIManager::Instance()->screen() != ScreenState::MainMenu) {
    state.SkipWithError("the game did not start at the main menu");
    return;
  }
  FramesUntouched(state, run);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// A stored piece held and carried to and fro over the board.
void BM_PlayScreenDrag(benchmark::State& state) {
  GameRun run;
  SkipUnlessPlaying(state, run);
  if (!run.ok()) return;
  run.pointer().PressAtWorld(GameRun::Grip(*run.game->blocks()[0]));
  run.Frames(30);
  float x = 0;
  auto carry = [&] {
    x = x > 3 ? -3 : x + 0.05f;
    run.pointer().MoveToWorld({x, 2, 0});
    run.app->Frame();
  };
  for (int i = 0; i < 240; ++i) carry();  // a pass to and fro warms whatever the carrying uses
  const long long before = bench::Allocations();
  for (auto _ : state) carry();
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["dragging"] = run.game->dragging() ? 1 : 0;
}
BENCHMARK(BM_PlayScreenDrag)->Unit(benchmark::kMicrosecond);

// The last piece carried home and the six seconds after: the board fills, the win is stored, the board glows
// and falls, the result counts up and its coins fly. Each round then goes on to the pack's next level with the
// result's Next, which is not counted, nor is the first round, which warms the glow's tweens and the result.
void BM_PlayScreenWin(benchmark::State& state) {
  GameRun run;
  SkipUnlessPlaying(state, run);
  if (!run.ok()) return;
  long long allocs = 0, worst = 0;
  int frames = 0, allocating = 0, wins = 0;
  auto counted = [&] {
    const long long before = bench::Allocations();
    run.app->Frame();
    const long long made = bench::Allocations() - before;
    allocs += made;
    worst = std::max(worst, made);
    allocating += made > 0;
    ++frames;
  };
  auto frame = [&] { run.app->Frame(); };
  // All but the last piece placed, uncounted; then the last one and what follows through onFrame.
  auto setUp = [&] {
    const std::size_t last = run.game->blocks().size() - 1;
    for (std::size_t i = 0; i < last; ++i) run.Place(i, frame);
    run.Frames(30);
  };
  auto finish = [&](auto onFrame) {
    run.Place(run.game->blocks().size() - 1, onFrame);
    for (int f = 0; f < 360; ++f) onFrame();
    wins += run.game->completing() ? 1 : 0;
  };
  auto next = [&] {
    UIManager::Instance()->OnNextLevel();
    run.Frames(120);
  };
  setUp();
  finish(frame);
  next();
  wins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setUp();
    state.ResumeTiming();
    finish(counted);
    state.PauseTiming();
    next();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wins"] = wins;
  state.counters["frames/win"] = frames / n;
  state.counters["allocs/win"] = static_cast<double>(allocs) / n;
  state.counters["allocating frames/win"] = allocating / n;
  state.counters["most allocs in a frame"] = static_cast<double>(worst);
}
BENCHMARK(BM_PlayScreenWin)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
}  // namespace pim

BENCHMARK_MAIN();
