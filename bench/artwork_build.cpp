// Start-up cost of the drawn artwork, the font atlases and the synthesised sounds (figures only).
#include <benchmark/benchmark.h>

#include "art/artwork.h"
#include "art/audio_synth.h"
#include "art/game_font.h"
#include "platform/base/log.h"
#include "platform/render/font_atlas.h"

namespace {

// Measures five builds, each in its own benchmark: what a loop needs beforehand, such as font
// bytes or a synthesiser, is made outside it, and only the building inside is timed. Each loop
// passes a figure or pointer from its result to DoNotOptimize, which keeps the compiler from
// dropping the work as unused. The benchmarks share no state, so they can run alone or in any
// order.
void BM_BuildArtwork(benchmark::State& state) {
  for (auto _ : state) {
    pim::ArtworkSet set = pim::BuildArtwork(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(set.sprites.data());
  }
}
BENCHMARK(BM_BuildArtwork)->Arg(50)->Arg(100)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_BuildFontAtlases(benchmark::State& state) {
  auto bold = pim::FontAtlas::LoadFontFile("Comfortaa-Bold.ttf");
  auto regular = pim::FontAtlas::LoadFontFile("Comfortaa-Regular.ttf");
  // SkipWithError only marks the run as failed and doesn't leave the function, so the return is
  // what keeps the empty results from being dereferenced below.
  if (!bold || !regular) {
    state.SkipWithError("fonts missing");
    return;
  }
  const int sizes[] = {24, 32, 48, 72};
  for (auto _ : state) {
    // Both atlases live inside the loop, so each pass fills fresh ones and their destruction is
    // timed too.
    pim::FontAtlas a, b;
    a.Build(*bold, sizes);
    b.Build(*regular, sizes);
    benchmark::DoNotOptimize(a.Height());
  }
}
BENCHMARK(BM_BuildFontAtlases)->Unit(benchmark::kMillisecond);

// What the game bakes at start.
void BM_BuildGameFont(benchmark::State& state) {
  auto bytes = pim::FontAtlas::LoadFontFile(pim::kGameFontFile);
  if (!bytes) {
    state.SkipWithError("font missing");
    return;
  }
  for (auto _ : state) {
    pim::FontAtlas font;
    font.Build(*bytes, pim::kGameFontPixelSizes, 3);
    benchmark::DoNotOptimize(font.Height());
  }
}
BENCHMARK(BM_BuildGameFont)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
  pim::AudioSynth synth;
  for (auto _ : state) {
    benchmark::DoNotOptimize(synth.ButtonClick().samples.data());
    benchmark::DoNotOptimize(synth.Snap().samples.data());
    benchmark::DoNotOptimize(synth.Release().samples.data());
    benchmark::DoNotOptimize(synth.BoardFull().samples.data());
    benchmark::DoNotOptimize(synth.StarBurst().samples.data());
  }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
  // One synthesiser serves all passes, which keeps its construction out of the figure.
  pim::AudioSynth synth;
  for (auto _ : state) benchmark::DoNotOptimize(synth.Music().samples.data());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
