// Figures for drawing: 400 tiles under a full UI canvas in software at 1080 × 1920 and through the window's
// renderer, the gallery alone, building the draw list alone, and turning the artwork into sprites at start.
#include <benchmark/benchmark.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "art/artwork.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_store.h"
#include "scene/gallery_scene.h"
#include "art/game_font.h"
#include "scene/showcase_scene.h"

namespace pim {
namespace {

void LoadArtwork(int pixelsPerUnit) {
  SpriteLibrary::Clear();
  TextureStore::Clear();
  SpriteLibrary::Load(BuildArtwork(pixelsPerUnit));
}

// 400 tiles over 400 cells with the gallery's full UI canvas on top: the normal load and then some.
void BuildTilesAndCanvas(Scene& scene) {
  BuildShowcaseScene(scene);
  BuildGalleryScene(scene);
}

void LoadScene(Engine& engine, const char* name, Engine::SceneBuilder build) {
  UseGameFont();
  engine.RegisterScene(name, std::move(build));
  engine.LoadScene(name);
  engine.RunFrames(3);
}

void SoftwareFrame(benchmark::State& state, const char* name, Engine::SceneBuilder build) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend(1080, 1920);
  Engine engine(backend);
  LoadArtwork(100);
  LoadScene(engine, name, std::move(build));
  SoftwareFrameRenderer frame(1080, 1920);
  frame.Render();
  for (auto _ : state) frame.Render();
  state.counters["sprites"] = frame.frame().spriteCount();
  state.counters["triangles"] = static_cast<double>(frame.frame().drawList().indices().size() / 3);
}

void BM_SoftwareFrame1080x1920(benchmark::State& state) { SoftwareFrame(state, "TilesAndCanvas", BuildTilesAndCanvas); }
BENCHMARK(BM_SoftwareFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_SoftwareGalleryFrame1080x1920(benchmark::State& state) { SoftwareFrame(state, "Gallery", BuildGalleryScene); }
BENCHMARK(BM_SoftwareGalleryFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend(1080, 1920);
  Engine engine(backend);
  LoadArtwork(100);
  LoadScene(engine, "TilesAndCanvas", BuildTilesAndCanvas);
  Renderer renderer;
  renderer.BuildFrame(1080, 1920);
  for (auto _ : state) {
    renderer.BuildFrame(1080, 1920);
    benchmark::DoNotOptimize(renderer.drawList().vertices().data());
  }
  state.counters["commands"] = static_cast<double>(renderer.drawList().commands().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A full engine frame through the window backend without vsync; counter "accelerated" says which path ran.
// One window for the whole program, never torn down: when SDL unloads the GL driver the driver's own
// allocations become unreachable, which a sanitizer build reports as leaks at exit.
SdlBackend& Window() {
  static SdlBackend* backend = new SdlBackend([] {
    SdlBackendOptions options;
    options.width = 1080;
    options.height = 1920;
    options.vsync = false;
    options.hidden = true;
    return options;
  }());
  return *backend;
}

void BM_WindowFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  SdlBackend& backend = Window();
  if (!backend.ok()) {
    state.SkipWithError("no window could be made here");
    return;
  }
  Engine engine(backend);
  LoadArtwork(100);
  LoadScene(engine, "TilesAndCanvas", BuildTilesAndCanvas);
  for (auto _ : state) engine.Step();
  state.counters["accelerated"] = backend.accelerated() ? 1 : 0;
  state.counters["pixels"] = static_cast<double>(backend.ScreenWidth()) * backend.ScreenHeight();
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

void BM_ArtworkIntoLibrary(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (auto _ : state) LoadArtwork(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ArtworkIntoLibrary)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pim

BENCHMARK_MAIN();
