// Shape filling: the row-by-row fill, which skips and runs over pixels far from an edge, paints exactly
// what a pixel-by-pixel evaluation of every pixel of the image paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/raster.h"

namespace pim {
namespace {

// The rule spelled out plainly: each pixel's coverage from its centre's distance, then src over it.
void FillPlainly(Image& image, const Shape& shape, const Paint& paint, const Style& style) {
  // A feather below 1 counts as 1, the ordinary one-pixel edge.
  const float feather = std::max(1.0f, style.feather);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      // Distance is negative inside the shape, so a positive inset shrinks it and a negative one
      // grows it: -1.5 moves the edge 1.5 pixels outwards.
      float d = shape.Distance(p) + style.inset;
      // Folds the distance around the already inset edge, giving a band centred on it: a stroke of
      // 3 covers 1.5 pixels to each side.
      if (style.stroke > 0) d = std::fabs(d) - style.stroke * 0.5f;
      // Half coverage on the edge itself, falling from 1 to 0 across the feather width: with
      // feather 1 from d = -0.5 to 0.5, with 17 from -8.5 to 8.5.
      float cover = Clamp01(0.5f - (feather > 1 ? d / feather : d));
      if (cover <= 0) continue;
      // Smooths the ramp of soft edges only: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and
      // 1 stay put.
      if (feather > 1) cover = cover * cover * (3 - 2 * cover);
      // The clip multiplies in after the smoothing and keeps its own one-pixel edge, whatever the
      // feather.
      if (style.clip) cover *= Clamp01(0.5f - style.clip->Distance(p));
      if (cover <= 0) continue;
      const Color src = paint.At(p);
      const float sa = src.a * cover;
      Color dst = Image::ToColor(image.At(x, y));
      // Erasing uses only the paint's alpha: it scales down what is there and keeps its colour,
      // until nothing is left and the pixel is reset whole.
      if (style.blend == Blend::Erase) {
        dst.a *= 1 - sa;
        image.At(x, y) = dst.a <= 0 ? Rgba8{} : Image::ToRgba8(dst);
        continue;
      }
      const float outA = sa + dst.a * (1 - sa);
      // Transparent paint on a transparent pixel would otherwise divide by zero below.
      if (outA <= 0) continue;
      // Colours aren't premultiplied, so both are weighted by alpha and divided by the sum: with
      // 0.5 over 0.5, outA is 0.75 and the weights are 0.5 and 0.25.
      const float k = dst.a * (1 - sa);
      image.At(x, y) = Image::ToRgba8({(src.r * sa + dst.r * k) / outA, (src.g * sa + dst.g * k) / outA,
                                       (src.b * sa + dst.b * k) / outA, outA});
    }
  }
}

// Runs of equal pixels and changes within a row, so reused results meet both.
Image Backdrop(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((x / 7 + y / 5) % 3 == 0) continue;  // left transparent
      // Bands 11 pixels wide with alphas 90, 130 and 255. Blue changes with each row and wraps
      // below zero from y = 28, where -2 is stored as 254.
      const int band = (x / 11) % 3;
      image.At(x, y) = {static_cast<std::uint8_t>(60 * band), 140, static_cast<std::uint8_t>(250 - 9 * y),
                        static_cast<std::uint8_t>(band == 2 ? 255 : 90 + 40 * band)};
    }
  }
  return image;
}

// Twelve shapes, five paints and two starting images make 120 comparisons, each demanding
// identical bytes rather than a close match.
TEST(RasterTest, FillsEveryShapeStyleAndPaintAsAPlainPixelByPixelFill) {
  const int w = 61, h = 47;
  const Vec2 star[10] = {{30, 2},  {35, 17}, {52, 17}, {38, 27}, {44, 44},
                         {30, 34}, {16, 44}, {22, 27}, {8, 17},  {25, 17}};
  // Styles hold only a pointer to the clip, so it has to outlive the cases.
  const Shape clip = Shape::Circle({40, 20}, 18);
  struct Case {
    std::string name;
    Shape shape;
    // Initialised in the order stroke, inset, feather, blend, clip; an empty list is a plain fill.
    Style style;
  };
  // Shapes crossing each side of the image, strokes with holes, soft edges wider than the shape, clips, cuts.
  const Case cases[] = {
      {"rounded triangle", Shape::Triangle({30, -6}, {70, 40}, {-8, 44}, 5), {}},
      {"star grown", Shape::Polygon(star, 10), {0, -1.5f}},
      {"star stroked", Shape::Polygon(star, 10), {3, 0}},
      {"circle off the left", Shape::Circle({4, 23}, 15), {}},
      {"circle off the bottom right", Shape::Circle({58, 45}, 20), {0, 0, 1, Blend::Over, &clip}},
      {"round rect stroked", Shape::RoundRect({5, 6}, {56, 41}, 9), {6, 2}},
      {"round rect soft", Shape::RoundRect({20, 15}, {40, 30}, 4), {0, 0, 17}},
      {"segment clipped", Shape::Segment({-5, 50}, {65, -4}, 7), {0, 0, 1, Blend::Over, &clip}},
      {"arc", Shape::Arc({30, 24}, 16, kPi * 0.9f, kPi * 2.3f, 6), {}},
      {"triangle cut", Shape::Triangle({10, 5}, {55, 20}, {20, 45}), {0, 0, 1, Blend::Erase}},
      {"circle cut softly", Shape::Circle({30, 24}, 14), {0, 2, 9, Blend::Erase}},
      {"degenerate polygon", Shape::Polygon(star, 2), {}},
  };
  // Opaque and translucent solids, a gradient that is constant along a row, one that varies along
  // it, and a radial one fading to nothing.
  const Paint paints[] = {
      Paint::Solid(Color::Hex(0xD04A2C)),
      Paint::Solid(Color::Hex(0x2CA0D0, 0.55f)),
      Paint::Linear({0, 3}, Color::Hex(0xFFFFFF, 0.9f), {0, 40}, Color::Hex(0x102030, 0.3f)),
      Paint::Linear({3, 2}, Color::Hex(0xFFE27A), {55, 44}, Color::Hex(0x8040C0, 0.7f)),
      Paint::Radial({30, 24}, 25, Color::Hex(0xFFFFFF), Color::Hex(0x000000, 0)),
  };
  for (const Case& c : cases) {
    for (std::size_t k = 0; k < std::size(paints); ++k) {
      for (bool onBackdrop : {false, true}) {
        Image fast = onBackdrop ? Backdrop(w, h) : Image(w, h);
        // Copied before either fill runs, so both start from the same pixels.
        Image plain = fast;
        Raster(fast).Fill(c.shape, paints[k], c.style);
        FillPlainly(plain, c.shape, paints[k], c.style);
        std::vector<std::string> wrong;
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            if (!(fast.At(x, y) == plain.At(x, y))) wrong.push_back(std::to_string(x) + "," + std::to_string(y));
          }
        }
        EXPECT_TRUE(wrong.empty()) << c.name << ", paint " << k << (onBackdrop ? " on the backdrop" : "") << ": "
                                   << wrong.size() << " pixels differ, first at " << (wrong.empty() ? "" : wrong[0]);
      }
    }
  }
}

// Past the blocks a strip remembers, a row is walked pixel by pixel: the two ways meet without a seam.
TEST(RasterTest, FillsAWideImageAsAPlainFillDoes) {
  const int w = 1100, h = 14;
  const Shape clip = Shape::RoundRect({900, 0}, {1070, 14}, 5);
  // Two shapes span nearly the whole width and two lie near its right end, so both ways of walking
  // a row get work.
  const Shape shapes[] = {Shape::RoundRect({3, 2}, {1090, 12}, 4), Shape::Circle({1030, 7}, 9),
                          Shape::Triangle({1000, -3}, {1099, 12}, {1010, 13}, 2), Shape::Segment({-4, 10}, {1104, 3}, 5)};
  const Paint paint = Paint::Linear({0, 0}, Color::Hex(0x40A0FF), {w, h}, Color::Hex(0xFF8020, 0.6f));
  for (const Shape& shape : shapes) {
    // Plain, stroked, soft and clipped; the clip's left edge at x = 900 cuts through the long
    // shapes.
    for (const Style& style : {Style{}, Style{2, 0}, Style{0, 0, 5}, Style{0, 0, 1, Blend::Over, &clip}}) {
      Image fast = Backdrop(w, h), plain = fast;
      Raster(fast).Fill(shape, paint, style);
      FillPlainly(plain, shape, paint, style);
      int wrong = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) wrong += !(fast.At(x, y) == plain.At(x, y));
      }
      EXPECT_EQ(wrong, 0) << "shape at " << shape.Min().x << ", stroke " << style.stroke << ", feather " << style.feather;
    }
  }
}

}  // namespace
}  // namespace pim
