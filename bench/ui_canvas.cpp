// Figures for the UI: drawing the gallery canvas into a draw list, hit-testing it, and a whole headless
// frame of the gallery (animator, skeleton, scroll view and event system included).
#include <benchmark/benchmark.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "art/artwork.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "scene/gallery_scene.h"

namespace pim {
namespace {

struct Gallery {
  HeadlessBackend backend{1080, 1920};
  Engine engine{backend};
  Gallery() {
    Log::SetConsoleEnabled(false);
    SpriteLibrary::Clear();
    TextureStore::Clear();
    SpriteLibrary::Load(BuildArtwork(100));
    engine.RegisterScene("Gallery", BuildGalleryScene);
    engine.LoadScene("Gallery");
    engine.RunFrames(10);
  }
};

void BM_GalleryCanvasDraw(benchmark::State& state) {
  Gallery g;
  DrawList list;
  Canvas* canvas = Canvas::All().front();
  for (auto _ : state) {
    list.Clear();
    canvas->DrawOverlay(list, 1080, 1920);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(list.vertices().size() / 4);
}
BENCHMARK(BM_GalleryCanvasDraw)->Unit(benchmark::kMicrosecond);

void BM_GalleryRaycast(benchmark::State& state) {
  Gallery g;
  float y = 0;
  for (auto _ : state) {
    y = y > 1900 ? 0 : y + 37;
    benchmark::DoNotOptimize(EventSystem::RaycastAll({540, y}));
  }
}
BENCHMARK(BM_GalleryRaycast)->Unit(benchmark::kMicrosecond);

void BM_GalleryHeadlessFrame(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) g.engine.Step();
}
BENCHMARK(BM_GalleryHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pim

BENCHMARK_MAIN();
