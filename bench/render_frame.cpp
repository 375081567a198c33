// Figures for drawing: a busy frame in software at 1080 × 1920, the same through the window's renderer,
// building the draw list alone, and turning the artwork into sprites at start.
#include <benchmark/benchmark.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/core/engine.h"
#include "platform/io/log.h"
#include "platform/render/artwork.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_store.h"
#include "scene/showcase_scene.h"

namespace pim {
namespace {

void LoadArtwork(int pixelsPerUnit) {
  SpriteLibrary::Clear();
  TextureStore::Clear();
  SpriteLibrary::Load(BuildArtwork(pixelsPerUnit));
}

// Stands in for a UI canvas: a top bar, a bottom bar and a column of panel buttons with icons.
class PanelOverlay : public OverlayDrawer {
 public:
  PanelOverlay() : m_Panel(SpriteLibrary::Get("panel")), m_Icon(SpriteLibrary::Get("icon_play")) {
    Overlays::Register(this);
  }
  ~PanelOverlay() override { Overlays::Unregister(this); }
  void DrawOverlay(DrawList& list, int w, int h) override {
    auto quad = [&](const Sprite* s, float x, float y, float qw, float qh) {
      if (!s) return;
      const Vec2 c[4] = {{x, y}, {x + qw, y}, {x + qw, y + qh}, {x, y + qh}};
      list.AddQuad(s->texture, c, s->uv, Color::White());
    };
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    quad(m_Panel, 0, 0, fw, fh * 0.08f);
    quad(m_Panel, 0, fh * 0.9f, fw, fh * 0.1f);
    for (int i = 0; i < 12; ++i) {
      const float y = fh * 0.12f + static_cast<float>(i) * fh * 0.064f;
      quad(m_Panel, fw * 0.7f, y, fw * 0.25f, fh * 0.05f);
      quad(m_Icon, fw * 0.72f, y + fh * 0.005f, fh * 0.04f, fh * 0.04f);
    }
  }

 private:
  const Sprite* m_Panel;
  const Sprite* m_Icon;
};

void BM_SoftwareFrame1080x1920(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend(1080, 1920);
  Engine engine(backend);
  LoadArtwork(100);
  engine.RegisterScene("Showcase", BuildShowcaseScene);
  engine.LoadScene("Showcase");
  engine.RunFrames(2);
  PanelOverlay overlay;
  SoftwareFrameRenderer frame(1080, 1920);
  frame.Render();
  for (auto _ : state) frame.Render();
  state.counters["sprites"] = frame.frame().spriteCount();
  state.counters["triangles"] = static_cast<double>(frame.frame().drawList().indices().size() / 3);
}
BENCHMARK(BM_SoftwareFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend(1080, 1920);
  Engine engine(backend);
  LoadArtwork(100);
  engine.RegisterScene("Showcase", BuildShowcaseScene);
  engine.LoadScene("Showcase");
  engine.RunFrames(2);
  PanelOverlay overlay;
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
void BM_WindowFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  SdlBackendOptions options;
  options.width = 1080;
  options.height = 1920;
  options.vsync = false;
  options.hidden = true;
  SdlBackend backend(options);
  if (!backend.ok()) {
    state.SkipWithError("no window could be made here");
    return;
  }
  Engine engine(backend);
  LoadArtwork(100);
  engine.RegisterScene("Showcase", BuildShowcaseScene);
  engine.LoadScene("Showcase");
  PanelOverlay overlay;
  engine.RunFrames(3);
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
