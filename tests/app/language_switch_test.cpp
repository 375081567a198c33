// A language picked in the settings shows at once on every text on the screen, drawn with its own glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "art/game_font.h"
#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/base/resources.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture_store.h"
#include "platform/text/texts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "screens/ui_manager.h"
#include "support/game_fixture.h"

namespace pim {
namespace {

class LanguageSwitchTest : public test::GameTest {
 protected:
  // What the player sees once the popups have grown into place.
  void Show(SoftwareFrameRenderer& renderer) {
    engine.RunUntil([&] { return !Appearing(); }, 60);
    ASSERT_TRUE(renderer.Render());
  }
  void TearDown() override {
    GameTest::TearDown();
    Texts::Use(Language::English());
  }
};

int BytesDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// The glyphs the canvases draw, and those whose texels in the store are blank: laid out on a page the store
// holds an old image of.
struct Glyphs {
  int drawn = 0, blank = 0;
};
Glyphs DrawnGlyphs() {
  DrawList list;
  for (Canvas* canvas : Canvas::All()) canvas->DrawOverlay(list, 1080, 1920);
  Glyphs glyphs;
  for (const DrawCommand& command : list.commands()) {
    const TextureData* t = TextureStore::Get(command.texture);
    if (!t || t->name.rfind("font", 0) != 0 || t->format != TextureFormat::Alpha8) continue;
    for (int q = command.firstIndex; q + 5 < command.firstIndex + command.indexCount; q += 6) {
      float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
      for (int k = 0; k < 6; ++k) {
        const DrawVertex& v = list.vertices()[static_cast<std::size_t>(list.indices()[static_cast<std::size_t>(q + k)])];
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
      }
      int ink = 0;
      for (int y = static_cast<int>(v0 * t->height); y < static_cast<int>(v1 * t->height); ++y)
        for (int x = static_cast<int>(u0 * t->width); x < static_cast<int>(u1 * t->width); ++x)
          ink += t->texels[static_cast<std::size_t>(y) * t->width + x];
      ++glyphs.drawn;
      glyphs.blank += ink == 0;
    }
  }
  return glyphs;
}

// The settings and the menu behind them, built in English and drawn by a renderer that has held the English
// glyphs and the language names', look texel for texel after the pick as a renderer that never saw them
// draws the same frame: no text keeps its old words, its old layout or glyphs from the old textures.
TEST_F(LanguageSwitchTest, APickedLanguageRedrawsEveryTextOnScreenWithItsGlyphsAtOnce) {
  Resources::SetRoot("");  // the shipped tables and faces
  UseGameFont();
  Returning();
  Launch();
  ASSERT_TRUE(Tap("UIMainMenu.OnSetting"));
  SoftwareFrameRenderer held(1080, 1920);
  std::vector<std::uint8_t> english, picked, fresh;
  Show(held);
  held.CopyPixels(english);
  ASSERT_TRUE(Tap("UIPanelPause.OnLanguage"));
  Show(held);  // every language's name drawn
  ASSERT_TRUE(Tap("UILanguageList.ja"));
  WaitClosed("UILanguageList");
  Show(held);
  held.CopyPixels(picked);

  const Button* play = Find("UIMainMenu.OnPlay");
  ASSERT_NE(play, nullptr);
  const Label* playText = play->gameObject().GetComponentInChildren<Label>(true);
  ASSERT_NE(playText, nullptr);
  EXPECT_EQ(playText->text(), "プレイ") << "the menu behind the settings speaks Japanese";
  EXPECT_TRUE(playText->MissingGlyphs().empty());

  const Glyphs glyphs = DrawnGlyphs();
  EXPECT_GT(glyphs.drawn, 40);
  EXPECT_EQ(glyphs.blank, 0);
  SoftwareFrameRenderer never(1080, 1920);
  ASSERT_TRUE(never.Render());
  never.CopyPixels(fresh);
  ASSERT_EQ(picked.size(), fresh.size());
  EXPECT_EQ(BytesDiffering(picked, fresh), 0) << "drawn from textures the renderer held before the pick";
  EXPECT_GT(BytesDiffering(picked, english), 20000) << "the texts look different";
}

}  // namespace
}  // namespace pim
