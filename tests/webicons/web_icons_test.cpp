// The web icons: each shape keeps to what launchers and browsers do with it, and the logo carries the name.
#include <gtest/gtest.h>

#include <cmath>

#include "art/palette.h"
#include "platform/render/font_atlas.h"
#include "web_icons.h"

namespace pim::webicons {
namespace {

// Close to the game's background at that height, which runs from the top colour to the bottom one.
bool IsGround(Rgba8 p, float yFraction) {
  const Color top = Palette::kBackgroundTop, bottom = Palette::kBackgroundBottom;
  const Rgba8 want = Image::ToRgba8({top.r + (bottom.r - top.r) * yFraction, top.g + (bottom.g - top.g) * yFraction,
                                     top.b + (bottom.b - top.b) * yFraction, 1});
  return std::abs(p.r - want.r) <= 3 && std::abs(p.g - want.g) <= 3 && std::abs(p.b - want.b) <= 3 && p.a == 255;
}

TEST(WebIcons, EachFileHasItsSizeAndFullBleedOnesAreOpaqueWithTheMarkInTheSafeCircle) {
  for (const IconFile& file : IconFiles()) {
    SCOPED_TRACE(file.name);
    const Image icon = DrawIcon(file.size, file.shape);
    ASSERT_EQ(icon.Width(), file.size);
    ASSERT_EQ(icon.Height(), file.size);
    const float half = file.size / 2.0f;
    int markPixels = 0, outsideSafe = 0, transparent = 0;
    for (int y = 0; y < file.size; ++y) {
      for (int x = 0; x < file.size; ++x) {
        const Rgba8 p = icon.At(x, y);
        if (p.a < 255) ++transparent;
        const bool ground = p.a == 0 || IsGround(p, (y + 0.5f) / file.size);
        if (ground) continue;
        ++markPixels;
        if (std::hypot(x + 0.5f - half, y + 0.5f - half) > kSafeRadius * file.size) ++outsideSafe;
      }
    }
    EXPECT_GT(markPixels, file.size * file.size / 10) << "the mark is drawn";
    if (file.shape == IconShape::FullBleed) {
      EXPECT_EQ(transparent, 0) << "a launcher fills transparent pixels with a colour of its own";
      EXPECT_EQ(outsideSafe, 0) << "a launcher's mask may cut anything outside the safe circle";
    } else {
      EXPECT_EQ(icon.At(0, 0).a, 0) << "rounded corners";
      EXPECT_EQ(icon.At(file.size / 2, file.size / 2).a, 255);
    }
  }
}

TEST(WebIcons, TheMarkShowsTheTileColoursInItsRows) {
  const Image icon = DrawIcon(512, IconShape::Rounded);
  // The top tile (colour 0) sits on the centre line near the top of the mark; the bottom row starts with colour 9.
  auto near = [](Rgba8 p, Color c) {
    const Rgba8 q = Image::ToRgba8(c);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 120;
  };
  const float width = 512 * 0.7f, height = width * 0.8660254f, top = (512 - height) / 2;
  EXPECT_TRUE(near(icon.At(256, static_cast<int>(top + height / 6 + 8)), Palette::Piece(0)));
  EXPECT_TRUE(near(icon.At(static_cast<int>(256 - width / 3), static_cast<int>(top + height * 5 / 6 + 8)), Palette::Piece(9)));
}

TEST(WebIcons, TheLogoPutsTheNameUnderTheMarkAndRefusesAFontThatIsNone) {
  const auto font = FontAtlas::LoadFontFile("Comfortaa-Bold.ttf");
  ASSERT_TRUE(font.has_value());
  const std::optional<Image> logo = DrawLogo(360, *font);
  ASSERT_TRUE(logo.has_value());
  EXPECT_EQ(logo->Width(), 360);
  // The name's white letters appear only in the band under the mark.
  int whiteAbove = 0, whiteBelow = 0;
  const int markBottom = static_cast<int>(360 * 0.42f * 0.8660254f);
  for (int y = 0; y < logo->Height(); ++y) {
    for (int x = 0; x < logo->Width(); ++x) {
      const Rgba8 p = logo->At(x, y);
      if (p.a > 200 && p.r > 240 && p.g > 240 && p.b > 240) ++(y < markBottom ? whiteAbove : whiteBelow);
    }
  }
  EXPECT_GT(whiteBelow, 500);
  EXPECT_LT(whiteAbove, whiteBelow / 10);
  EXPECT_EQ(logo->At(0, 0).a, 0);

  EXPECT_FALSE(DrawLogo(360, std::vector<unsigned char>(100, 7)).has_value());
}

}  // namespace
}  // namespace pim::webicons
