// What the game font costs each language on a 1080 × 1920 phone: the texels of its atlas pages and the bytes
// a GPU keeps for them (the SDL renderer holds every page as RGBA, and the basic set's pages twice, face and
// outline), after the bake at start, after the main menu's first frame, and after every screen and popup.
#include <benchmark/benchmark.h>

#include <string>

#include "art/game_font.h"
#include "platform/render/draw_list.h"
#include "platform/text/texts.h"
#include "platform/ui/canvas.h"
#include "screens/ui_popup.h"
#include "game_scene_bench.h"

namespace {

double GpuMegabytes(const pim::FontAtlas& atlas) {
  double bytes = 0;
  for (int p = 0; p < atlas.PageCount(); ++p)
    bytes += 4.0 * atlas.Width(p) * atlas.Height(p) * (atlas.OutlineCoverage(p).empty() ? 1 : 2);
  return bytes / (1024.0 * 1024.0);
}

const pim::FontAtlas& GameAtlas() { return static_cast<const pim::AtlasFont*>(pim::UIFont::Default())->atlas(); }

void Draw(pim::GameSceneBench& game, int frames) {
  for (int i = 0; i < frames; ++i) {
    game.engine.RunFrames(1);
    pim::DrawList list;
    for (pim::Canvas* canvas : pim::Canvas::All()) canvas->DrawOverlay(list, 1080, 1920);
  }
}

void BM_GameFontMemory(benchmark::State& state, const char* tag) {
  pim::Log::SetConsoleEnabled(false);
  pim::Texts::Use(*pim::Language::Find(tag));
  double baked = 0, menu = 0, all = 0, pages = 0;
  for (auto _ : state) {
    // The bake at start, before anything is drawn.
    const pim::GameFontCover cover = pim::GameFontCoverFor(1080, 1920, false);
    pim::GameFontBake bake = pim::BakeGameFont(cover, pim::ReadGameFontFaces(cover));
    baked = GpuMegabytes(bake.font.atlas());
    pim::GameSceneBench game;
    Draw(game, 1);
    menu = GpuMegabytes(GameAtlas());
    pim::UIManager* ui = game.ui;
    const auto popup = [&](auto show) {
      show();
      Draw(game, 40);
      while (!ui->openPopups().empty()) {
        ui->openPopups().back()->gameObject().SetActive(false);
        Draw(game, 1);
      }
    };
    popup([&] { ui->ShowSetting(); });
    popup([&] { ui->ShowShop(100); });
    popup([&] { ui->ShowRatePopup(); });
    popup([&] { ui->ShowExitPopup(); });
    popup([&] { ui->ShowDailyGift(); });
    ui->OnPlay();
    Draw(game, 90);
    popup([&] { ui->ShowUnlockClassicPopup(1); });
    popup([&] { ui->ShowUnlockPopup(0); });
    ui->OnPackageSelect(0, 0);
    Draw(game, 90);
    ui->OnPlay(0, 0, 3, false);
    Draw(game, 120);
    popup([&] { ui->OnIngamePause(); });
    all = GpuMegabytes(GameAtlas());
    pages = GameAtlas().PageCount();
  }
  state.counters["start_MB"] = baked;
  state.counters["menu_MB"] = menu;
  state.counters["screens_MB"] = all;
  state.counters["pages"] = pages;
  pim::Texts::Use(pim::Language::English());
}

}  // namespace

BENCHMARK_CAPTURE(BM_GameFontMemory, en, "en")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFontMemory, de, "de")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFontMemory, ru, "ru")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFontMemory, ja, "ja")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFontMemory, ko, "ko")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFontMemory, zh_Hans, "zh-Hans")->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
