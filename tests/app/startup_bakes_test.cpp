// Artwork and font drawn aside before the window exists, installed for the screen the run really has.
#include <gtest/gtest.h>

#include <cmath>

#include "app/startup_bakes.h"
#include "art/artwork.h"
#include "art/game_font.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_font.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

std::vector<int> DefaultFontSizes() {
  std::vector<int> sizes;
  const UIFont* font = UIFont::Default();
  for (int i = 0; font && i < font->SizeCount(); ++i) sizes.push_back(static_cast<int>(font->BakedSize(i)));
  return sizes;
}

TEST(StartupBakesTest, InstallsWhatWasDrawnAsideOrRedrawsForTheScreenThatCame) {
  struct Case {
    const char* what;
    int expectW, expectH, screenW, screenH;
  } cases[] = {
      {"the screen expected", 540, 960, 540, 960},
      {"a denser screen than expected", 540, 960, 1080, 1920},
      {"a smaller one", 1080, 1920, 270, 480},
  };
  for (const Case& c : cases) {
    StartupBakes bakes;
    bakes.Start(c.expectW, c.expectH);
    bakes.Install(c.screenW, c.screenH);
    const Sprite* tile = SpriteLibrary::Get("tile_0");
    ASSERT_NE(tile, nullptr) << c.what;
    const int ppu = StartupBakes::PixelsPerUnit(c.screenW, c.screenH);
    EXPECT_EQ(tile->pixelWidth, static_cast<int>(std::ceil(kTileWorldWidth * ppu - 0.01f))) << c.what;
    EXPECT_EQ(DefaultFontSizes(), GameFontSizes(c.screenW, c.screenH)) << c.what;
  }
}

// The artwork's scale is the canvas's: the same for a screen and that screen turned, and as sharp as the
// screen in either way (the view is 10.8 world units across a portrait canvas, 10.8 high on a landscape one).
TEST(StartupBakesTest, ArtworkIsDrawnAtTheCanvasScaleWhicheverWayTheScreenIsTurned) {
  struct Case {
    int w, h, ppu;
  };
  for (const Case& c : {Case{1080, 1920, 100}, Case{1920, 1080, 100}, Case{1080, 2400, 100}, Case{2400, 1080, 100},
                        Case{1536, 2048, 107}, Case{2048, 1536, 107}, Case{540, 960, 50}}) {
    EXPECT_EQ(StartupBakes::PixelsPerUnit(c.w, c.h), c.ppu) << c.w << "x" << c.h;
  }
}

TEST(StartupBakesTest, AFontThatFailedToLoadIsLoadedWhenItCanBe) {
  {
    // A run whose resources hold no font (as a test's own folder) gets none, and says so.
    test::TempDir empty;
    Resources::SetRoot(empty.Path());
    CaptureLogSink log;
    EXPECT_EQ(UseGameFont(720, 1280), nullptr);
    Resources::SetRoot("");
  }
  StartupBakes bakes;
  bakes.Start(720, 1280);
  bakes.Install(720, 1280);
  EXPECT_EQ(DefaultFontSizes(), GameFontSizes(720, 1280));
}

}  // namespace
}  // namespace pim
