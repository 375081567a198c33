// Colour bleeding into transparent pixels: each pass reaches one pixel further, reading the image as it was.
#include <gtest/gtest.h>

#include "platform/render/image.h"

namespace pim {
namespace {

bool Empty(Rgba8 p) { return p.a == 0 && (p.r | p.g | p.b) == 0; }

// The rule spelled out plainly: every empty pixel takes the mean colour of its coloured neighbours.
void BleedPlainly(Image& image, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    const Image before = image;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        if (!Empty(before.At(x, y))) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.Width() || ny >= image.Height() || Empty(before.At(nx, ny))) continue;
            const Rgba8 p = before.At(nx, ny);
            r += p.r, g += p.g, b += p.b, ++n;
          }
        if (n > 0) image.At(x, y) = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                     static_cast<std::uint8_t>(b / n), 0};
      }
  }
}

TEST(ImageTest, BleedGivesEmptyPixelsTheirNeighboursColourOnePixelAPass) {
  std::uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 12; ++round) {
    const int w = 3 + static_cast<int>(next() % 29), h = 1 + static_cast<int>(next() % 17);
    Image image(w, h);
    for (int i = 0; i < 1 + w * h / 12; ++i) {
      const auto v = next();
      // Coloured pixels, some fully transparent but tinted, some at the edges.
      image.At(static_cast<int>(v % w), static_cast<int>((v >> 8) % h)) = {
          static_cast<std::uint8_t>(v >> 3), static_cast<std::uint8_t>(v >> 11), static_cast<std::uint8_t>(v >> 19),
          static_cast<std::uint8_t>((v >> 27) % 2 ? 255 : 0)};
    }
    for (int passes : {1, 2, 5}) {
      Image fast = image, plain = image;
      fast.BleedTransparentColours(passes);
      BleedPlainly(plain, passes);
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += !(fast.At(x, y) == plain.At(x, y));
      EXPECT_EQ(wrong, 0) << w << "x" << h << ", " << passes << " passes, round " << round;
    }
  }
}

}  // namespace
}  // namespace pim
